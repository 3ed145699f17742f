// The shared context of the feature modules: the AppBridge (through the
// features' typed view), the host seam, and the QObject whose lifetime guards
// every result on its way back to the UI thread.
#pragma once

#include "bridge/appbridge_views.h"
#include "features/host.h"
#include "net/client.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcFeatures)

namespace features {

struct FeatureContext
{
    FeatureContext(AppBridge& b, FeatureHost& h)
        : bridge(b)
        , view(b)
        , host(h)
    {
    }
    AppBridge& bridge;
    AppBridgeFeaturesView view;
    FeatureHost& host;
    QObject owner;
};

} // namespace features
