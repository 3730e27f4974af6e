// The save dialog as its user meets it: the toolkit's real dialog, typed into with real key events.
#include "platform/vcl/forms/SaveDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` once `ready` holds, polling from the event loop (Execute blocks in the dialog's own).
void When(const std::function<bool()>& ready, const std::function<void()>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, ready, act] {
        if (ready()) {
            poll->stop();
            poll->deleteLater();
            act();
        }
    });
    poll->start(10);
}

QFileDialog* ShownDialog()
{
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

void WhenTheDialogShows(const std::function<void(QFileDialog&)>& act)
{
    When([] { return ShownDialog() != nullptr; }, [act] { act(*ShownDialog()); });
}

// Return as the user presses it: once the dialog has looked at the typed name and offers to save.
void PressReturnWhenSaveIsOffered(QFileDialog& dialog)
{
    const auto saveOffered = [&dialog] {
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            if (button->isDefault() && button->isEnabled()) {
                return true;
            }
        }
        return false;
    };
    When(saveOffered, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Return); });
}

QStringList ShownFileTypes(QFileDialog& dialog)
{
    QStringList shown;
    if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"); types != nullptr) {
        for (int i = 0; i < types->count(); ++i) {
            shown << types->itemText(i);
        }
    }
    return shown;
}

class SaveDialog : public testing::Test {
protected:
    QTemporaryDir folder;
    TSaveDialog dialog{nullptr};
    std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }
};

TEST_F(SaveDialog, ShowsTheDescriptionsAsWrittenAndAddsTheDefaultExtension)
{
    dialog.SetFilter("Images BMP (*.bmp)|*.bmp|Tous les fichiers|*.*");
    dialog.SetDefaultExt("bmp");
    dialog.SetFileName(Path("panneau.bmp").c_str());
    QStringList fileTypes;
    QString offered;
    WhenTheDialogShows([&](QFileDialog& shown) {
        fileTypes = ShownFileTypes(shown);
        auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        offered = name->text();
        // The user types where the dialog puts the keyboard: into the name, with the dialog active.
        shown.activateWindow();
        When([name] { return name->hasFocus(); },
             [name, &shown] {
                 name->selectAll();
                 QTest::keyClicks(name, "vue");
                 PressReturnWhenSaveIsOffered(shown);
             });
    });

    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(fileTypes, QStringList({"Images BMP (*.bmp)", "Tous les fichiers"}));
    EXPECT_EQ(offered, "panneau.bmp");
    EXPECT_EQ(std::string(dialog.FileName().c_str()), Path("vue.bmp"));
}

TEST_F(SaveDialog, CancelledLeavesTheFileNameAlone)
{
    dialog.SetFileName(Path("panneau.bmp").c_str());
    WhenTheDialogShows([](QFileDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });

    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(std::string(dialog.FileName().c_str()), Path("panneau.bmp"));
}

// Run by the test suite once as is and once with LANG=fr_FR.UTF-8.
TEST_F(SaveDialog, SpeaksTheUsersLanguage)
{
    QString title;
    WhenTheDialogShows([&](QFileDialog& shown) {
        title = shown.windowTitle();
        shown.reject();
    });

    dialog.Execute();
    EXPECT_EQ(title, QLocale().language() == QLocale::French ? "Enregistrer sous" : "Save As");
}

} // namespace
