/*
 * Passes the map logic's requests to the service client given at construction and hands this
 * object along as their context. Address, token and session questions go to the client at each
 * call; nothing is cached here.
 */
#include "map/nethost.h"

#include "features/request.h"

#include <QTimer>

namespace map {

void NetMapHost::log_line(const QString& text)
{
    // noquote keeps Qt from putting quotes around the text and escaping it.
    qCInfo(lcMap).noquote() << text;
}

void NetMapHost::request_json(net::ApiRequest request, std::function<void(net::ApiResult)> done)
{
    features::service_request(
        m_client, this, std::move(request), [done = std::move(done)](const net::ApiResult& r) { done(r); });
}

void NetMapHost::fetch_picture(
    const QString& path, quint32 max_side, std::function<void(std::optional<QImage>)> done)
{
    features::service_fetch_picture(m_client, this, path, max_side, QString(),
        [done = std::move(done)](const features::PictureResult& r) {
            // An error alternative becomes nullopt, so the caller learns that there is no picture
            // but not why.
            const QImage* image = std::get_if<QImage>(&r);
            done(image ? std::optional<QImage>(*image) : std::nullopt);
        });
}

bool NetMapHost::is_service_origin(const QString& address) const
{
    return m_client.is_service_origin(address);
}

QString NetMapHost::base_url() const
{
    return m_client.base_url();
}

QString NetMapHost::session_token() const
{
    return m_client.token();
}

net::SessionToken NetMapHost::session_now() const
{
    return m_client.session_now();
}

void NetMapHost::run_later(int ms, std::function<void()> fn)
{
    // With this object as context, a callback still pending when the host is destroyed is dropped.
    QTimer::singleShot(ms, this, std::move(fn));
}

} // namespace map
