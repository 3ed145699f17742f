#include "features/confirm.h"

namespace features {

void Confirmation::ask(const Question& q, std::function<void()> action)
{
    m_dialog.set_dlg_icon(q.icon);
    m_dialog.set_dlg_title(q.title);
    m_dialog.set_dlg_text(q.body);
    m_dialog.set_dlg_ok(q.accept);
    m_dialog.set_dlg_danger(q.danger);
    m_dialog.set_dlg_open(true);
    m_action = std::move(action);
}

void Confirmation::answer(bool accepted)
{
    m_dialog.set_dlg_open(false);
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
