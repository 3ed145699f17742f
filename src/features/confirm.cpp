/*
 * Keeps one pending action beside the dialog's texts; asking replaces both, and answering,
 * withdrawing or dropping clears the action.
 */
#include "features/confirm.h"

namespace features {

quint64 Confirmation::ask(const Question& q, std::function<void()> action)
{
    m_dialog.set_dlg_icon(q.icon);
    m_dialog.set_dlg_title(q.title);
    m_dialog.set_dlg_text(q.body);
    m_dialog.set_dlg_ok(q.accept);
    m_dialog.set_dlg_danger(q.danger);
    m_dialog.set_dlg_open(true);
    m_action = std::move(action);
    return ++m_asked;
}

void Confirmation::withdraw(quint64 asked)
{
    if (m_action && asked == m_asked)
        drop();
}

void Confirmation::answer(bool accepted)
{
    m_dialog.set_dlg_open(false);
    // Moved out and cleared before it runs, so an action that asks a new question does not have
    // its successor wiped.
    auto action = std::move(m_action);
    m_action = nullptr;
    if (accepted && action)
        action();
}

void Confirmation::drop()
{
    m_action = nullptr;
    m_dialog.set_dlg_open(false);
}

} // namespace features
