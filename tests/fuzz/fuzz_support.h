// What every fuzz target shares: one Qt application object for the readers
// that need one, the logging kept quiet (a reader may log each refused input,
// which would drown the fuzzer's own output), and the input as a byte array.
#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace fuzz {

inline void quiet_messages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

template <class App = QCoreApplication> void start_qt()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    qInstallMessageHandler(quiet_messages);
    // Kept to the end of the process: destroyed by the exit handlers, it
    // would meet Qt's own globals already gone.
    static App* app = nullptr;
    if (!QCoreApplication::instance())
        app = new App(argc, argv);
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzz
