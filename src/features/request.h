// The one request path of every feature. Work runs on the network thread and
// its value comes back to the UI thread while its owner lives; there it is
// applied only while the session it was asked in is still current. An answer
// of an older session is dropped, and its `stale` step still runs so that the
// busy flag it guarded never stays set.
#pragma once

#include "features/hold.h"
#include "net/client.h"

#include <QImage>
#include <QLoggingCategory>
#include <QObject>

#include <functional>
#include <variant>

Q_DECLARE_LOGGING_CATEGORY(lcFeatures)

namespace features {

// The service client the composition root owns, and the QObject whose
// lifetime guards every result on its way back to the UI thread.
struct Requests
{
    explicit Requests(net::ServiceClient& c)
        : client(c)
    {
    }
    net::ServiceClient& client;
    QObject owner;
};

// The one staleness rule: `apply` while `asked` is the current session,
// else `stale`. The handler may be called once, on the UI thread.
template <class T>
std::function<void(const T&)> in_session(
    net::SessionToken asked, std::function<void(const T&)> apply, std::function<void()> stale = {});

// Transport alone: `work` on the client's network thread, its value handed
// to `done` on the UI thread unless `owner` has gone. Modules with their own
// seam (the map's host) send through these and decide staleness with
// in_session.
template <class T>
void service_run(net::ServiceClient& client, QObject* owner, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> done);
void service_request(net::ServiceClient& client, QObject* owner, net::ApiRequest request,
    std::function<void(const net::ApiResult&)> done);

// GET of picture bytes from the service, decoded and scaled on a picture
// worker; the image, or the error text (`undecodable` for bytes that are no
// picture).
using PictureResult = std::variant<QImage, QString>;
void service_fetch_picture(net::ServiceClient& client, QObject* owner, const QString& path, quint32 max_side,
    const QString& undecodable, std::function<void(const PictureResult&)> done);

// The answers of one read that may be asked again before it answered: each
// is taken only when no answer of a later ask came first, so an older
// success that answers late never covers a newer failure (or newer data).
class ReadOrder
{
public:
    quint64 ask() { return ++m_asked; }
    bool take(quint64 ask)
    {
        if (ask <= m_taken)
            return false;
        m_taken = ask;
        return true;
    }

private:
    quint64 m_asked = 0;
    quint64 m_taken = 0;
};

// The features' own calls: through their client and owner, under the
// session they were asked in.
void feature_request(Requests& ctx, net::ApiRequest request, std::function<void(const net::ApiResult&)> apply,
    std::function<void()> stale = {});
// A request that changes something at the service: as feature_request, and
// when its outcome is unknown (it went out once and no answer came) `reload`
// runs after `apply`, so that what it touches is shown as the service holds
// it rather than as the answer was guessed.
void feature_change(Requests& ctx, net::ApiRequest request, std::function<void(const net::ApiResult&)> apply,
    std::function<void()> reload, std::function<void()> stale = {});
// How a failed change is told: "❌ " before its text, or "⚠️ " when it may
// have been made (failure_text then gives the error alone, which says so).
QString failure_mark(const net::ApiResult& r);
QString failure_text(const net::ApiResult& r, const QString& failed);
// The line of a change whose outcome is not known, as failure_text gives it.
QString unknown_outcome_text();
// How a read of what a held change touched ended, by its result.
ChangeHold::Read hold_read(const net::ApiResult& r);
// Runs a hold's step, where there is one.
void read_ended(const ChangeHold::ReadEnded& ended, ChangeHold::Read how);
void feature_fetch_picture(Requests& ctx, const QString& path, quint32 max_side, const QString& undecodable,
    std::function<void(const PictureResult&)> apply, std::function<void()> stale = {});
// Any work on the network thread whose result comes back the same way.
template <class T>
void feature_run(Requests& ctx, std::function<void(std::function<void(T)>)> work,
    std::function<void(const T&)> apply, std::function<void()> stale = {});

} // namespace features

#include "features/request_impl.h"
