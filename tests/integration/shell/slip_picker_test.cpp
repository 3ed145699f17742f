// The payment slip's file dialog opens without an event loop of its own: the
// picker returns at once and the chosen file arrives later, only to a caller
// that is still there.
#include "app/services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace {

// A closed dialog is hidden, so the visibility check skips one that still waits for deletion.
// Returns null when no file dialog is showing.
QFileDialog* open_dialog()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

enum class Ending { Picked, Cancelled, CallerGone };

struct PickCase
{
    const char* name;
    Ending ending;
    bool handed_over;
};

class SlipPickerTest : public ::testing::TestWithParam<PickCase>
{
};

TEST_P(SlipPickerTest, ReturnsAtOnceAndHandsOverOnlyAPickedFileToALiveCaller)
{
    const PickCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("slip.png");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(file));

    auto caller = std::make_unique<QObject>();
    QStringList chosen;
    desktop_pick_slip(caller.get(), [&chosen](const QString& path) { chosen << path; });

    // The guarded pointer turns null once the dialog is deleted, which the last checks rely on.
    QPointer<QFileDialog> dialog = open_dialog();
    ASSERT_TRUE(dialog) << "the picker returned without showing its dialog";
    EXPECT_TRUE(chosen.isEmpty());

    dialog->selectFile(file);
    // The caller dies before the dialog is accepted, so a file is picked with nobody left to take
    // it.
    if (c.ending == Ending::CallerGone)
        caller.reset();
    // QFileDialog makes accept() protected; through the QDialog base the same virtual method can
    // be called.
    if (c.ending == Ending::Cancelled)
        dialog->reject();
    else
        static_cast<QDialog*>(dialog.data())->accept();
    // No event loop runs here, so a deleteLater() takes effect only when its event is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(chosen, c.handed_over ? QStringList { file } : QStringList {});
    EXPECT_FALSE(dialog) << "a closed dialog stays behind";
    // Does nothing once the dialog is gone; otherwise it keeps a leftover from being found by the
    // next case.
    delete dialog.data();
}

INSTANTIATE_TEST_SUITE_P(Endings, SlipPickerTest,
    ::testing::Values(PickCase { "picked", Ending::Picked, true },
        PickCase { "cancelled", Ending::Cancelled, false },
        PickCase { "caller_gone", Ending::CallerGone, false }),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

} // namespace
