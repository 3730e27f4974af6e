/*
 * Runs weston-debug with the scene-graph stream, finds the first view with the wl_subsurface role
 * that belongs to this process, and reads its position line as a rectangle.
 * CompositorPlaceOfFirstSubsurface repeats this every 50 ms, with Qt's events processed, until the
 * rectangle has the wanted size or 5 s have passed.
 */
#include "tests/support/qt/CompositorScene.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The place on the "position:" line under this process's first view of a sub-surface, as in
//   View 3 (role wl_subsurface, PID 123, surface ID 21, …):
//       position: (110, 122) -> (270, 242)
QRect PlaceInTheScene()
{
    QProcess scene;
    scene.start("weston-debug", {"scene-graph"});
    if (!scene.waitForFinished(5000) || scene.exitCode() != 0) {
        return {};
    }
    // The comma after the PID keeps PID 12 from matching a view of PID 123.
    const QString view = QString("(role wl_subsurface, PID %1,").arg(QCoreApplication::applicationPid());
    static const QRegularExpression position(
        R"(^\s*position: \((-?[0-9.]+), (-?[0-9.]+)\) -> \((-?[0-9.]+), (-?[0-9.]+)\))");
    bool inView = false;
    for (const QString& line : QString::fromUtf8(scene.readAllStandardOutput()).split('\n')) {
        // Each view header sets whether the position lines under it belong to this process's
        // sub-surface.
        if (line.startsWith("\tView ")) {
            inView = line.contains(view);
            continue;
        }
        const QRegularExpressionMatch match = position.match(line);
        if (inView && match.hasMatch()) {
            const QPoint from(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()));
            const QPoint to(qRound(match.captured(3).toDouble()), qRound(match.captured(4).toDouble()));
            // From (110, 122) to (270, 242) gives a 160 by 120 rectangle at (110, 122);
            // coordinates are rounded when the scene graph gives fractions.
            return {from, QSize(to.x() - from.x(), to.y() - from.y())};
        }
    }
    return {};
}

} // namespace

QRect CompositorPlaceOfFirstSubsurface(QSize size)
{
    QElapsedTimer waited;
    waited.start();
    do {
        const QRect place = PlaceInTheScene();
        // An empty rectangle from a failed read, or a place of another size, leads to another try.
        if (place.size() == size) {
            return place;
        }
        QTest::qWait(50);
    } while (waited.elapsed() < 5000);
    return {};
}
