// Where the embedded skin editor view may go. The view stays on the editor
// pages of the service; a detour to the service's sign-in pages asks the view
// to sign in again; links the user follows to other web sites open in the
// default browser instead.
#pragma once

#include <QString>

#include <functional>

namespace pelmora {

struct NavRequest
{
    // A navigation of the top-level page (not a frame inside it) or a new
    // window the page asks for.
    bool main_frame = true;
    // Started by a click or key of the user, not by a script or a redirect.
    // One click or key press starts at most one such navigation.
    bool user_initiated = false;
};

enum class NavVerdict {
    Allow, // loads in the view
    Refuse, // nothing happens
    RefuseBlocked, // a service page other than the editor: logged
    RefuseSignIn, // the service's sign-in pages: the view signs in again
    RefuseOpenOutside // another web site: opened in the default browser
};

// Pure decision. origin: the service origin as scheme://host[:port] without a
// trailing "/".
NavVerdict pelmora_nav_decide(const QString& origin, const QString& target, NavRequest how);

struct NavEffects
{
    std::function<void(const QString& line)> log;
    std::function<void(const QString& url)> open_outside;
    std::function<void(const QString& reason)> retry_sign_in;
};

// Decides and carries the verdict out; true lets the view load the target.
bool pelmora_nav_allowed(const QString& origin, const QString& target, NavRequest how, const NavEffects& fx);

} // namespace pelmora
