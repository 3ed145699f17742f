/*
 * Checks how one running copy is kept, how the renderer is chosen at start, and how a frozen
 * window is noticed and reported. These parts meet in files of the configuration folder:
 * "gpu-starting" marks a start on the graphics card that isn't confirmed yet, and "render-safe"
 * makes later starts draw on the CPU. The watchdog writes the second file after a freeze, and
 * choose_renderer reads both. Tests that touch the folder create a ConfigDirFixture first. The
 * environment and the gpu-in-use flag belong to the whole process, so tests set or reset them
 * around their work.
 */
#include "app/app.h"
#include "config/log.h"
#include "platform/renderer.h"
#include "platform/singleinstance.h"
#include "window/scenegraph.h"

#include "shell_test_support.h"
#include "waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>

namespace {

TEST(SingleInstance, TestModeNamesCarryTheFolderHash)
{
    ConfigDirFixture a;
    const InstanceNames na = instance_names();
    EXPECT_TRUE(na.lock_path.contains("MorkalinVoiceNativeTest-"));
    EXPECT_TRUE(na.server_path.contains("MorkalinVoiceNativeShowTest-"));
    // With a second folder in force, instance_names gives another lock path, so copies that use
    // different folders don't block each other.
    ConfigDirFixture b;
    EXPECT_NE(instance_names().lock_path, na.lock_path);
}

TEST(SingleInstance, SecondCopyIsRefusedAndRaisesTheFirst)
{
    ConfigDirFixture dir;
    SingleInstance first;
    ASSERT_TRUE(first.acquire(0));
    int shown = 0;
    ASSERT_TRUE(first.start_listener([&] { ++shown; }));

    SingleInstance second;
    // The lock refuses a second object even within one process, which is what lets a single test
    // play both copies.
    EXPECT_FALSE(second.acquire(0));
    // Asking blocks until the listener answers, and the listener answers from this thread's event
    // loop, so the question has to come from another thread.
    std::thread asker([] { SingleInstance::ask_first_to_show(instance_names()); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 3000));
    asker.join();
}

// A copy started while the first is still making its state finds no listener
// yet; its show waits for the listener instead of being lost.
TEST(SingleInstance, AShowAskedBeforeTheFirstListensArrivesOnceItDoes)
{
    ConfigDirFixture dir;
    SingleInstance first;
    ASSERT_TRUE(first.acquire(0));
    // Stays at -1 until the ask returns, which tells "still waiting" from a returned failure (0).
    std::atomic<int> answered { -1 };
    std::thread asker([&] { answered = SingleInstance::ask_first_to_show(instance_names(), 10000) ? 1 : 0; });
    // Makes sure that the ask is really waiting before the listener starts; an early failure would
    // turn the value to 0 and end this check.
    EXPECT_TRUE(stays_true_for([&] { return answered == -1; }, 300));
    int shown = 0;
    ASSERT_TRUE(first.start_listener([&] { ++shown; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 10000));
    asker.join();
    EXPECT_EQ(answered, 1);
}

TEST(SingleInstance, NoListenerAtAllIsAFailedAsk)
{
    ConfigDirFixture dir;
    // Can run on the test thread, since nothing here has to answer; the ask gives up and returns
    // false.
    EXPECT_FALSE(SingleInstance::ask_first_to_show(instance_names(), 300));
}

TEST(SingleInstance, RelaunchWaitsForTheEndingCopy)
{
    ConfigDirFixture dir;
    SingleInstance old_copy;
    ASSERT_TRUE(old_copy.acquire(0));
    SingleInstance relaunched;
    // The value -1 means that acquire hasn't returned. It blocks for up to 5000 ms, so it runs on
    // its own thread.
    std::atomic<int> acquired { -1 };
    std::thread relaunching([&] { acquired = relaunched.acquire(5000) ? 1 : 0; });
    // Still waiting while the ending copy holds the lock; in once it is gone.
    EXPECT_TRUE(stays_true_for([&] { return acquired == -1; }, 300));
    // Must come before the join: with the lock still held, the join would sit out the whole wait
    // and acquire would fail.
    old_copy.release();
    relaunching.join();
    EXPECT_EQ(acquired, 1);
}

// The relaunched copy gets no arguments and the wait for the ending copy's
// lock; the program path is never read by a shell.
TEST(SingleInstance, RelaunchedProgramIsAskedToWait)
{
    QTemporaryDir dir;
    // The space, the semicolon and "$(x)" would each change the command if a shell parsed the
    // path, so the script runs only if the path is passed on as it is.
    const QString folder = dir.filePath("with space; $(x)");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/morkalin voice";
    QFile f(program);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script records the wait variable and its argument count. It writes to "ran.tmp" and then
    // renames it, so the test can't find "ran" half written.
    f.write("#!/bin/sh\necho \"$MORKALIN_RELAUNCH_WAIT $#\" > \"$(dirname \"$0\")/ran.tmp\"\n"
            "mv \"$(dirname \"$0\")/ran.tmp\" \"$(dirname \"$0\")/ran\"\n");
    // Linux refuses to execute a file that is still open for writing, so it has to be closed
    // before the launch.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(relaunch_program(program));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/ran"); }, 8000));
    QFile ran(folder + "/ran");
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The variable was 1 and the argument count was 0.
    EXPECT_EQ(ran.readAll().trimmed(), "1 0");
}

// What stands at the name "gpu-starting" when the start begins.
enum class Starting { None, File, Folder, Fifo };

struct RendererCase
{
    const char* name;
    bool allow_gpu;
    Starting gpu_starting;
    // Puts "frozen" in the file beforehand. An unfinished start writes "start" instead, so the
    // content afterwards tells an untouched file from a new one.
    bool render_safe;
    const char* forced; // MORKALIN_RENDERER, or null
    bool expect_gpu;
    const char* expect_render_safe; // content afterwards, or null for none
};

class ChooseRenderer : public ::testing::TestWithParam<RendererCase>
{
};

TEST_P(ChooseRenderer, MarkersDecide)
{
    const RendererCase& c = GetParam();
    ConfigDirFixture dir;
    // A start on the CPU sets this variable for the whole process, so it would leak from an
    // earlier row into this one.
    qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    const QByteArray starting = QFile::encodeName(dir.path("gpu-starting"));
    switch (c.gpu_starting) {
    case Starting::None:
        break;
    case Starting::File:
        dir.write("gpu-starting", "1");
        break;
    case Starting::Folder:
        // The folder is given content, so a plain removal of an empty folder wouldn't clear it out
        // of the way.
        ASSERT_TRUE(QDir().mkpath(dir.path("gpu-starting/inside")));
        break;
    case Starting::Fifo:
        // Opening a pipe for reading blocks while nobody writes to it. The marker's kind must be
        // found out without such an open, or the start would hang here.
        ASSERT_EQ(::mkfifo(starting.constData(), 0600), 0);
        break;
    }
    if (c.render_safe)
        dir.write("render-safe", "frozen");
    if (c.forced)
        qputenv("MORKALIN_RENDERER", c.forced);
    choose_renderer(c.allow_gpu);
    // Cleared before the checks, so a failing one can't leave the next row with a forced renderer.
    qunsetenv("MORKALIN_RENDERER");
    // An override counts only if it survives the trip through UTF-8. In "gpu\xff" the last byte
    // becomes the replacement character, which encodes to three other bytes, so the comparison
    // fails and the markers decide.
    const bool forced = c.forced && QString::fromUtf8(c.forced).toUtf8() == QByteArray(c.forced);
    const bool marked = c.gpu_starting == Starting::File;
    const bool odd = c.gpu_starting == Starting::Folder || c.gpu_starting == Starting::Fifo;
    EXPECT_EQ(gpu_in_use(), c.expect_gpu);
    EXPECT_EQ(qEnvironmentVariableIsSet("LIBGL_ALWAYS_SOFTWARE"), !c.expect_gpu);
    if (c.expect_render_safe)
        EXPECT_EQ(dir.read("render-safe"), QByteArray(c.expect_render_safe));
    else
        EXPECT_FALSE(dir.exists("render-safe"));
    // An override leaves the marker where it stands. Otherwise it is gone after the choice, so one
    // unfinished start isn't counted twice.
    EXPECT_EQ(dir.exists("gpu-starting"), c.gpu_starting != Starting::None && forced);
    const QByteArray log = dir.read("native.log");
    EXPECT_TRUE(log.contains(c.expect_gpu ? "renderer: main window on graphics card"
                                          : "renderer: main window on CPU (compatibility mode)"));
    EXPECT_EQ(log.contains("did not finish"), marked && !forced && c.allow_gpu);
    // Anything but a file is moved aside once, with one line.
    const bool kept = odd && !forced && c.allow_gpu;
    EXPECT_EQ(dir.exists("gpu-starting.bad"), kept);
    EXPECT_EQ(log.count("renderer: gpu-starting could not be read, kept as gpu-starting.bad"), kept ? 1 : 0)
        << log.constData();
}

// In "unfinished_gpu_start" the marker of the last start is still there: the choice falls on the
// CPU, "render-safe" gets "start", and the marker goes. The next start then finds "render-safe"
// and stays on the CPU, as in the row of that name. "forced_gpu" wins over the software setting
// and both files, and leaves "render-safe" as it was.
INSTANTIATE_TEST_SUITE_P(Cases, ChooseRenderer,
    ::testing::Values(RendererCase { "first_start", true, Starting::None, false, nullptr, true, nullptr },
        RendererCase { "unfinished_gpu_start", true, Starting::File, false, nullptr, false, "start" },
        RendererCase { "render_safe", true, Starting::None, true, nullptr, false, "frozen" },
        RendererCase { "software_setting", false, Starting::None, false, nullptr, false, nullptr },
        RendererCase { "forced_gpu", false, Starting::File, true, "gpu", true, "frozen" },
        RendererCase { "forced_empty", true, Starting::None, false, "", false, nullptr },
        // Only a file is the mark of an unfinished start.
        RendererCase { "folder_as_marker", true, Starting::Folder, false, nullptr, true, nullptr },
        RendererCase { "fifo_as_marker", true, Starting::Fifo, false, nullptr, true, nullptr },
        // A value that is not text is no choice: the markers decide.
        RendererCase { "forced_not_utf8", true, Starting::File, false, "gpu\xff", false, "start" },
        RendererCase { "forced_not_utf8_folder", true, Starting::Folder, false, "\xc0\xaf", true, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

struct SceneGraphCase
{
    const char* name;
    bool compatibility;
    const char* forced; // MORKALIN_SCENE_GRAPH
    bool device_nodes;
    const char* gl_renderer; // what the probe context names
    SceneGraph expect;
    bool expect_context; // whether a probe context was asked for
};

class ChooseSceneGraph : public ::testing::TestWithParam<SceneGraphCase>
{
};

TEST_P(ChooseSceneGraph, DeviceAndModeDecide)
{
    const SceneGraphCase& c = GetParam();
    bool asked = false;
    // The first function says whether device nodes exist. The second names the renderer of a probe
    // context and records that it was called, so the test sees which rules get by without a
    // context.
    const GraphicsProbe probe { [&] { return c.device_nodes; },
        [&] {
            asked = true;
            return QString::fromLatin1(c.gl_renderer);
        } };
    const SceneGraphChoice choice = scene_graph_choose(c.compatibility, QString::fromLatin1(c.forced), probe);
    EXPECT_EQ(choice.graph, c.expect);
    EXPECT_EQ(asked, c.expect_context);
    EXPECT_FALSE(choice.why.isEmpty());
    // Settled without a context exactly where none was asked for, and the same.
    const std::optional<SceneGraphChoice> settled
        = scene_graph_settled(c.compatibility, QString::fromLatin1(c.forced), probe);
    // No value means that the decision needs the probe context, so a caller can find out
    // beforehand whether one must be created.
    EXPECT_EQ(settled.has_value(), !c.expect_context);
    if (settled) {
        EXPECT_EQ(settled->graph, choice.graph);
        EXPECT_EQ(settled->why, choice.why);
    }
}

constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kRealDevice = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";

// The rows show the order of the rules. A known override comes first: "forced_opengl_on_llvmpipe"
// gets OpenGL despite compatibility mode and missing device nodes. Next come compatibility mode
// and the device nodes, still without a context. Only then is the renderer's name looked at, where
// software drivers, or no name, lead to the software scene graph. The unknown override "vulkan" is
// passed over and the probe decides.
INSTANTIATE_TEST_SUITE_P(Cases, ChooseSceneGraph,
    ::testing::Values(
        SceneGraphCase { "compatibility_mode", true, "", true, kRealDevice, SceneGraph::Software, false },
        SceneGraphCase { "no_device_node", false, "", false, kRealDevice, SceneGraph::Software, false },
        SceneGraphCase { "only_llvmpipe", false, "", true, kLlvmpipe, SceneGraph::Software, true },
        SceneGraphCase { "only_softpipe", false, "", true, "softpipe", SceneGraph::Software, true },
        SceneGraphCase { "only_swrast", false, "", true, "Software Rasterizer", SceneGraph::Software, true },
        SceneGraphCase { "no_context", false, "", true, "", SceneGraph::Software, true },
        SceneGraphCase { "real_device", false, "", true, kRealDevice, SceneGraph::OpenGL, true },
        SceneGraphCase { "unknown_override", false, "vulkan", true, kRealDevice, SceneGraph::OpenGL, true },
        SceneGraphCase {
            "forced_opengl_on_llvmpipe", true, "opengl", false, kLlvmpipe, SceneGraph::OpenGL, false },
        SceneGraphCase {
            "forced_software_on_device", false, "software", true, kRealDevice, SceneGraph::Software, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GpuStartGuard, MarkerLivesUntilTheConfirmation)
{
    ConfigDirFixture dir;
    // The flag is global to the process, so it is set back at the end for the tests that follow.
    set_gpu_in_use_for_test(true);
    arm_gpu_start_guard(100);
    EXPECT_TRUE(dir.exists("gpu-starting"));
    // The marker is there as soon as the guard is armed and is taken away later, while the event
    // loop runs. A start that hangs before then leaves it behind for choose_renderer to find.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dir.exists("gpu-starting"); }, 2000));
    arm_gpu_start_guard(100); // confirmed: never armed again
    EXPECT_FALSE(dir.exists("gpu-starting"));
    set_gpu_in_use_for_test(false);
}

// After an update's hand-over the configuration folder is the new copy's:
// the old copy on its way out leaves the marker of the new copy's start.
TEST(GpuStartGuard, TheOldCopyLeavesTheNewCopysMarker)
{
    ConfigDirFixture dir;
    set_gpu_in_use_for_test(true);
    arm_gpu_start_guard(50); // the old copy's own start, long confirmed
    // The old copy's own marker must be gone first, so that the file written next can only be the
    // new copy's.
    ASSERT_TRUE(wait_until([&] { return !dir.exists("gpu-starting"); }));
    dir.write("gpu-starting", "1"); // the new copy's start
    clear_gpu_start_marker(); // the old copy's end
    // Without this the new copy could hang during its start and leave no trace, and the start
    // after it would try the graphics card again.
    EXPECT_TRUE(dir.exists("gpu-starting"));
    set_gpu_in_use_for_test(false);
}

struct StatusCase
{
    bool gpu;
    const char* mode;
    const char* safe;
    bool device;
    const char* text;
    // True where a restart would bring the other renderer, judging by the current one, the mode,
    // the "render-safe" text and the device.
    bool restart;
};

class RendererStatusRule : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(RendererStatusRule, TextAndRestart)
{
    const auto& c = GetParam();
    const RendererStatus st = renderer_status(c.gpu, c.mode, c.safe, c.device);
    EXPECT_EQ(st.text, QString::fromUtf8(c.text));
    EXPECT_EQ(st.restart, c.restart);
}

// On the card with mode "software", a restart would move to the CPU, so it is offered. On the CPU
// with mode "auto", the text "start" keeps the next start there too, so it isn't. A text of spaces
// counts as no reason, and the restart is offered again.
INSTANTIATE_TEST_SUITE_P(Cases, RendererStatusRule,
    ::testing::Values(StatusCase { true, "auto", "", true, "ตอนนี้: ใช้การ์ดจอ (ลื่น กิน CPU น้อย)", false },
        StatusCase { true, "software", "", true, "ตอนนี้: ใช้การ์ดจอ (ลื่น กิน CPU น้อย)", true },
        StatusCase { false, "software", "start", true, "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)", false },
        StatusCase { false, "auto", "start", true,
            "ตอนนี้: โหมดเข้ากันได้ · แอปสลับให้เอง เพราะครั้งก่อนเปิดด้วยการ์ดจอแล้วค้าง", false },
        StatusCase { false, "auto", "  ", true, "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)", true },
        // No graphics device: a restart on the card would draw on the CPU again.
        StatusCase {
            false, "auto", "", false, "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ) · ไม่พบการ์ดจอในเครื่องนี้", false },
        StatusCase { false, "software", "", false, "ตอนนี้: โหมดเข้ากันได้ (ใช้ CPU วาดหน้าจอ)", false }));

TEST(WatchdogCore, SilentPollsGiveOneFrozenAndOneSlowLine)
{
    WatchdogCore core;
    // The first argument is the window's beat count; a poll that finds it unchanged is a silent
    // one. The log lines count each poll as one second.
    EXPECT_FALSE(core.poll(1, true, "home", false)); // first poll always sees a change
    std::vector<WatchdogCore::Outcome> out;
    for (int i = 0; i < 40; ++i)
        if (auto o = core.poll(1, true, "home", false))
            out.push_back(*o);
    // The 15th silent poll gives the frozen line and the other 25 add nothing, so one long freeze
    // doesn't fill the log.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].log, "frozen: the window has not responded for 15 s (screen 'home', graphics card)");
    EXPECT_TRUE(out[0].write_render_safe);
    // The beat moved from 1 to 2 after 40 silent polls, hence "about 40 s". The screen named is
    // the one given with this poll, not the one shown during the stall.
    const auto slow = core.poll(2, true, "map", false);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->log, "slow: the window did not respond for about 40 s (screen 'map', graphics card)");
}

TEST(WatchdogCore, ShortStallsAndForcedRenderer)
{
    WatchdogCore core;
    core.poll(1, false, "", false);
    core.poll(1, false, "", false);
    core.poll(1, false, "", false);
    EXPECT_FALSE(core.poll(2, false, "", false)); // two silent polls: nothing
    // Three silent polls are enough for a slow line once the beat returns, while the two before
    // were passed over. The count starts again at each new beat, so the line says 3 s and not 5.
    for (int i = 0; i < 3; ++i)
        core.poll(2, false, "", false);
    const auto slow = core.poll(3, false, "voice", false);
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->log, "slow: the window did not respond for about 3 s (screen 'voice', CPU)");

    WatchdogCore forced;
    forced.poll(1, true, "", true);
    for (int i = 0; i < 14; ++i)
        forced.poll(1, true, "", true);
    // One first poll and 14 silent ones came before, so this is the 15th silent poll.
    const auto frozen = forced.poll(1, true, "", true);
    ASSERT_TRUE(frozen);
    // With a forced renderer the freeze is still logged, but it doesn't push later starts onto the
    // CPU.
    EXPECT_FALSE(frozen->write_render_safe);
}

TEST(Watchdog, BlockedUiThreadIsReportedWithAFastClock)
{
    ConfigDirFixture dir;
    set_gpu_in_use_for_test(true);
    watchdog_screen_set("settings");
    {
        // Polling every 20 ms reaches 15 silent polls in about 300 ms. The log still says 15 s,
        // because polls are counted and not real time.
        Watchdog dog(std::chrono::milliseconds(20));
        ASSERT_TRUE(dog.start());
        const auto logged = [&](const char* text) { return dir.read("native.log").contains(text); };
        // The UI thread stalls until the watchdog calls it frozen, then beats again.
        EXPECT_TRUE(block_until([&] { return logged("frozen: "); }));
        // The slow line can appear only after the beat resumes, so this wait has to let the event
        // loop run, unlike the one before.
        EXPECT_TRUE(wait_until([&] { return logged("slow: "); }));
    }
    set_gpu_in_use_for_test(false);
    const QByteArray log = dir.read("native.log");
    EXPECT_TRUE(
        log.contains("frozen: the window has not responded for 15 s (screen 'settings', graphics card)"))
        << log.constData();
    EXPECT_TRUE(log.contains("slow: the window did not respond for about ")) << log.constData();
    // This is the file that makes choose_renderer pick the CPU at the next start, as in its
    // "render_safe" row.
    EXPECT_EQ(dir.read("render-safe"), QByteArray("frozen"));
}

} // namespace
