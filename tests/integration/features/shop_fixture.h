// The shop page's fixture: the client's root with its UI engine, signed in,
// and the slip's file dialog answered with the file a case picks.
#pragma once

#include "feature_fixture.h"

#include "app/overlaymodule.h"
#include "overlay/overlaywindows.h"
#include "shop/shop.h"

#include <optional>

class ShopTest : public FeatureRoot
{
protected:
    // The banners over the game are overlay windows.
    bool with_ui_engine() const override { return true; }
    void SetUp() override
    {
        pick_slip = [this](QObject*, std::function<void(const QString&)> chosen) {
            if (slip_file)
                chosen(*slip_file);
        };
        FeatureRoot::SetUp();
        if (HasFatalFailure())
            return;
        wallets = requests_to("GET", "/api/wallet");
    }
    // The shop page's loader fetches the wallet and the catalogue.
    void open_shop() { bridge.navigate(QStringLiteral("shop")); }
    void load_catalog()
    {
        open_shop();
        ASSERT_TRUE(wiringtest::wait_for([&] { return bridge.shop_packages()->rowCount() > 0; }));
    }
    // Opens the shop with this catalogue, which sets up the top-up, and waits
    // until it is shown.
    void load_catalog_body(const QString& body)
    {
        script("/api/shop", QJsonObject { { "body", body } });
        const int asked = requests_to("GET", "/api/shop");
        open_shop();
        ASSERT_TRUE(wiringtest::wait_for(
            [&] { return requests_to("GET", "/api/shop") > asked && bridge.promptpay_set(); }));
    }
    // The wallet fetches since the sign-in's first hello.
    int wallets_since() { return requests_to("GET", "/api/wallet") - wallets; }
    // The event banner's card over the game, "title|body"; empty while none was made.
    QString banner()
    {
        map::BannerOverlay* shown = app->features.overlay->windows().event_banner();
        if (!shown)
            return {};
        const BannerView v = shown->view();
        return v.banner_title + QLatin1Char('|') + v.banner_text;
    }
    features::Shop& shop() { return community().shop; }

    std::optional<QString> slip_file; // what the slip's file dialog picks
    int wallets = 0;
};
