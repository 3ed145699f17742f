// The stash's fixture: the client's root with its UI engine, signed in as
// the fixture's account, and the status banner over the game as the player
// sees it.
#pragma once

#include "account_fixture.h"

#include "app/overlaymodule.h"
#include "overlay/overlaylogic.h"
#include "overlay/overlaywindows.h"

class Stash : public AccountRoot
{
protected:
    // The status banner is an overlay window.
    bool with_ui_engine() const override { return true; }
    bool wait(const std::function<bool()>& cond, int ms = 8000) { return wiringtest::wait_for(cond, ms); }

    map::BannerOverlay* banner() { return app->features.overlay->windows().status_banner(); }
    // The banner's card as the player sees it, "icon|title|text"; empty while
    // no banner was made.
    QString banner_texts()
    {
        map::BannerOverlay* b = banner();
        if (!b)
            return {};
        const BannerView v = b->view();
        return QStringList { v.banner_icon, v.banner_title, v.banner_text }.join('|');
    }
    QColor banner_accent()
    {
        map::BannerOverlay* b = banner();
        return b ? b->view().banner_color : QColor();
    }
    bool banner_visible()
    {
        map::BannerOverlay* b = banner();
        return b && b->window() && b->window()->isVisible();
    }
    // The poll's interval; 0 while it does not run.
    int poll_interval() { return stash().poll_timer() ? stash().poll_timer()->interval() : 0; }
};
