// The messages one logging category ("morkalin.stash", …) writes while the
// recorder lives, from any thread; every message still goes on its way.
#pragma once

#include <QLoggingCategory>
#include <QStringList>

#include <mutex>

// Holds its state in static members because a Qt message handler is a plain function with no
// object to reach. One recorder may live at a time: a second would clear the first one's lines and
// replace its category.
class CategoryLog
{
public:
    explicit CategoryLog(const char* category)
    {
        std::lock_guard lock(s_mutex);
        s_category = category;
        s_lines.clear();
        s_previous = qInstallMessageHandler(handler);
    }
    ~CategoryLog() { qInstallMessageHandler(s_previous); }
    CategoryLog(const CategoryLog&) = delete;
    CategoryLog& operator=(const CategoryLog&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(s_mutex);
        return s_lines;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            std::lock_guard lock(s_mutex);
            if (context.category && s_category == context.category)
                s_lines << text;
        }
        // Called after the inner block has released s_mutex, so the previous handler does not run
        // with the lock held.
        if (s_previous)
            s_previous(type, context, text);
    }

    static inline std::mutex s_mutex;
    static inline QByteArray s_category;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
