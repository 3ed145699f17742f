// The service half of the map logic's host, over the service client it is
// given: JSON requests and picture downloads through the features' one
// request path, results posted back to the UI thread and dropped once this
// host is gone. Whether an answer still belongs to the session is the map
// logic's to decide. What surrounds the map in the running client (its log,
// the layer switches, the window, the tile refresh) is the map module's own
// host, made from this one; without it those keep MapHost's defaults.
#pragma once

#include "map/mapstate.h"

#include <QObject>

#include <functional>

namespace map {

class NetMapHost : public QObject, public MapHost
{
public:
    explicit NetMapHost(net::ServiceClient& client, QObject* parent = nullptr)
        : QObject(parent)
        , m_client(client)
    {
    }

    // The map's category of the program's log.
    void log_line(const QString& text) override;
    void request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done) override;
    void fetch_picture(
        const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done) override;
    bool is_service_origin(const QString& address) const override;
    QString base_url() const override;
    QString session_token() const override;
    net::SessionToken session_now() const override;
    void run_later(int ms, std::function<void()> fn) override;

private:
    net::ServiceClient& m_client;
};

} // namespace map
