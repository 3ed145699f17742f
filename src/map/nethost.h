// The map logic's host over the service client it is given: JSON requests and
// picture downloads through the features' one request path, results posted
// back to the UI thread and dropped once this host is gone. Whether an answer
// still belongs to the session is the map logic's to decide.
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

    void log_line(const QString& text) override;
    void request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done) override;
    void fetch_picture(
        const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done) override;
    bool is_service_origin(const QString& address) const override;
    void tile_refresh_start() override;
    void tile_refresh_stop() override;
    std::map<QString, bool> map_layers() const override;
    QSizeF main_window_size() const override;
    QString base_url() const override;
    QString session_token() const override;
    net::SessionToken session_now() const override;
    void run_later(int ms, std::function<void()> fn) override;

    // What the shell gives the map: its log, the preferences, the window and
    // the 120 ms page refresh.
    std::function<void(const QString&)> on_log;
    std::function<std::map<QString, bool>()> on_map_layers;
    std::function<QSizeF()> on_window_size;
    std::function<void(bool)> on_tile_refresh;

private:
    net::ServiceClient& m_client;
};

} // namespace map
