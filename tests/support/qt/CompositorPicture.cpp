/*
 * Counts the screen pixels near a colour in screenshots that weston-screenshooter writes, and
 * polls until enough of them show. CompositorComesToShow waits 100 ms with Qt's events processed
 * before each shot, and stops once the count is reached or 3 s have passed.
 */
#include "tests/support/qt/CompositorPicture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

// How many pixels of the screen have the colour; -1 when no screenshot could be taken.
int CompositorPixelsOfColour(const std::vector<int>& rgb)
{
    // The tool writes into its working directory, so the shot lands in the temporary folder and is
    // removed with it when the function returns.
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start("weston-screenshooter", {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0) {
        return -1;
    }
    const QStringList shots = QDir(folder.path()).entryList({"wayland-screenshot-*.png"});
    QImage picture;
    if (shots.isEmpty() || !picture.load(QDir(folder.path()).filePath(shots.first()))) {
        return -1;
    }
    // Converted so that each scan line can be read as an array of QRgb.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // A channel may differ by up to 2, so (100, 50, 200) also counts (102, 48, 200).
            if (std::abs(qRed(row[x]) - rgb[0]) <= 2 && std::abs(qGreen(row[x]) - rgb[1]) <= 2 &&
                std::abs(qBlue(row[x]) - rgb[2]) <= 2) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

bool CompositorComesToShow(const std::vector<int>& rgb, int pixels)
{
    QElapsedTimer waited;
    waited.start();
    // The last check can end well after 3 s, since each shot may take up to 10 s.
    do {
        QTest::qWait(100);
        if (CompositorPixelsOfColour(rgb) >= pixels) {
            return true;
        }
    } while (waited.elapsed() < 3000);
    return false;
}
