// The one confirm dialog: every handler that asks before it acts fills the
// dialog's texts and leaves its action here; the action runs from
// dialog_accept(true), never inside the handler that asked. A newer question
// drops the older one unrun.
#pragma once

#include "bridge/appbridge_views.h"

#include <functional>

namespace features {

struct Question
{
    QString icon;
    QString title;
    QString body;
    QString accept;
    bool danger = false;
};

class Confirmation
{
public:
    explicit Confirmation(AppBridge& bridge)
        : m_dialog(bridge)
    {
    }

    // Returns the question's number, for withdraw().
    quint64 ask(const Question& q, std::function<void()> action);
    // The dialog's answer: it closes, and the pending action runs when it
    // was accepted.
    void answer(bool accepted);
    // Closes the dialog and forgets the pending action unrun (a question of
    // the old session must not act in the new one).
    void drop();
    bool pending() const { return bool(m_action); }
    // Closes the dialog unanswered while it still asks question `asked`;
    // another's question stays.
    void withdraw(quint64 asked);

private:
    AppBridgeDialogView m_dialog;
    std::function<void()> m_action;
    quint64 m_asked = 0;
};

} // namespace features
