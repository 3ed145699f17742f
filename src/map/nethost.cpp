#include "map/nethost.h"

#include "net/image.h"
#include "net/post.h"

#include <QPointer>
#include <QTimer>

namespace map {

void NetMapHost::log_line(const QString& text)
{
    qCInfo(lcMap).noquote() << text;
    if (on_log)
        on_log(text);
}

void NetMapHost::request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done)
{
    net::net_request(
        std::move(request), this, [done = std::move(done)](const net::ApiResult& r) { done(r); });
}

void NetMapHost::fetch_picture(
    const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done)
{
    QPointer<QObject> owner(this);
    net::net_spawn([owner, path, max_side, done = std::move(done)]() mutable {
        net::net_fetch_picture(path, max_side, [owner, done = std::move(done)](net::PictureFetch r) mutable {
            std::optional<QImage> picture;
            if (r.picture)
                picture = r.picture->image;
            net::post_to_ui(owner, [done = std::move(done), picture] { done(picture); });
        });
    });
}

bool NetMapHost::is_service_origin(const QString& address) const
{
    return net::net_is_service_origin(address);
}

void NetMapHost::tile_refresh_start()
{
    if (on_tile_refresh)
        on_tile_refresh(true);
}

void NetMapHost::tile_refresh_stop()
{
    if (on_tile_refresh)
        on_tile_refresh(false);
}

std::map<QString, bool> NetMapHost::map_layers() const
{
    return on_map_layers ? on_map_layers() : std::map<QString, bool> {};
}

QSizeF NetMapHost::main_window_size() const
{
    return on_window_size ? on_window_size() : QSizeF(1280, 800);
}

QString NetMapHost::base_url() const
{
    return net::net_base_url();
}

QString NetMapHost::session_token() const
{
    return net::net_token();
}

void NetMapHost::run_later(int ms, std::function<void()> fn)
{
    QTimer::singleShot(ms, this, std::move(fn));
}

} // namespace map
