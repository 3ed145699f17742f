// Top-up with a payment slip: the QR of the chosen package, the slip file
// and its upload.
#include "shop/shop.h"

#include "features/request.h"
#include "net/image.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace features {

void Shop::on_topup_select_package(int index)
{
    const int i = std::max(index, 0);
    if (!m_catalog || !m_view.promptpay_set())
        return;
    const auto& packages = net::json_elements(net::json_member(*m_catalog, "packages"));
    if (size_t(i) >= packages.size())
        return;
    const net::Json& pkg = packages[size_t(i)];
    // A package without its price or coins cannot be paid for.
    if (net::json_int64(pkg, "baht") < 0 || net::json_int64(pkg, "coins") < 0)
        return;
    m_topup_package = i;
    m_view.set_topup_package_index(i);
    m_view.set_topup_transfer_text(QStringLiteral("โอน %1 บาท → ได้ 🪙 %2")
                                       .arg(net::json_text(pkg, "baht"), net::json_text(pkg, "coins")));
    m_view.set_topup_qr_image(QImage());
    m_view.set_topup_status(QStringLiteral("กำลังสร้าง QR…"));
    m_view.set_topup_qr_loading(true);
    // Only the answer for the package still chosen, asked last, is shown.
    const quint64 request = ++m_qr_request;
    feature_fetch_picture(
        m_ctx, QStringLiteral("/api/topup/qr?pkg=%1").arg(i), 600, QStringLiteral("อ่านรูป QR ไม่ได้"),
        [this, request, i](const PictureResult& r) {
            if (request != m_qr_request || m_topup_package != i)
                return;
            m_view.set_topup_qr_loading(false);
            if (const QImage* img = std::get_if<QImage>(&r)) {
                m_view.set_topup_qr_image(*img);
                m_view.set_topup_status(QString());
            } else {
                m_view.set_topup_status(QStringLiteral("❌ ") + std::get<QString>(r));
            }
        },
        [this, request] {
            if (request == m_qr_request)
                m_view.set_topup_qr_loading(false);
        });
}

void Shop::on_topup_pick_slip()
{
    m_ctx.host.pick_slip_file(&m_ctx.owner, [this](const QString& path) {
        m_view.set_topup_slip_status(QFileInfo(path).fileName());
        m_slip_path = path;
    });
}

void Shop::on_topup_send_slip()
{
    if (!m_topup_package) {
        set_status(QStringLiteral("เลือกแพ็กเกจก่อน"), true);
        return;
    }
    // Top-up may have closed since the package was chosen.
    if (!m_view.promptpay_set()) {
        set_status(QStringLiteral("ยังไม่เปิดเติมเงิน (แอดมินยังไม่ได้ตั้งเบอร์ PromptPay)"), true);
        return;
    }
    if (!m_slip_path) {
        set_status(QStringLiteral("เลือกรูปสลิปก่อน"), true);
        return;
    }
    // One upload at a time: a second one would send the same slip twice.
    if (m_upload_busy)
        return;
    m_upload_busy = true;
    set_status(QStringLiteral("⏳ กำลังส่งสลิป…"), false);
    const QString path = *m_slip_path;
    const int package = *m_topup_package;
    feature_run<net::ApiResult>(
        m_ctx,
        [path, package](std::function<void(net::ApiResult)> done) {
            // The slip is decoded and encoded on a picture worker, away from
            // the network thread and its live socket; only the request goes back there.
            net::net_run_picture_work([path, package, done] {
                auto body = prepare_slip(path, package);
                if (const QString* error = std::get_if<QString>(&body))
                    return done(net::ApiResult::failure(*error));
                auto slip = std::make_shared<net::Json>(std::get<net::Json>(std::move(body)));
                net::net_spawn([slip, done] {
                    net::net_send_json_request({ QStringLiteral("/api/topup"), std::move(*slip) }, done);
                });
            });
        },
        [this](const net::ApiResult& r) { apply_topup_submitted(r); }, [this] { m_upload_busy = false; });
}

std::variant<net::Json, QString> Shop::prepare_slip(const QString& path, int package)
{
    QFile file(path);
    const QFileInfo info(path);
    // Checked before reading: a huge file is refused without loading it.
    if (info.exists() && info.size() > kSlipMaxBytes)
        return QStringLiteral("ไฟล์สลิปใหญ่เกิน 20 MB");
    // The system's own wording is English; the player gets one Thai line.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("อ่านไฟล์สลิปไม่ได้");
    const QByteArray bytes = file.read(kSlipMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("อ่านไฟล์สลิปไม่ได้");
    if (bytes.size() > kSlipMaxBytes)
        return QStringLiteral("ไฟล์สลิปใหญ่เกิน 20 MB");
    // Decoded by content under the decoder's allocation limit, fitted into
    // 1600 × 1600.
    auto picture = net::image_decode_scaled(bytes, 1600);
    if (!picture)
        return QStringLiteral("อ่านรูปไม่ได้");
    const QImage rgb = picture->image.convertToFormat(QImage::Format_RGB888);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(75);
    if (!writer.write(rgb))
        return QStringLiteral("อ่านรูปไม่ได้");
    const QString slip = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    return net::Json { { "pkg", package }, { "slip", slip.toStdString() } };
}

bool Shop::same_package(const net::Json& before, const net::Json& after, int index)
{
    const auto& old_packages = net::json_elements(net::json_member(before, "packages"));
    const auto& new_packages = net::json_elements(net::json_member(after, "packages"));
    if (index < 0 || size_t(index) >= old_packages.size() || size_t(index) >= new_packages.size())
        return false;
    const net::Json& a = old_packages[size_t(index)];
    const net::Json& b = new_packages[size_t(index)];
    return net::json_member(a, "baht") == net::json_member(b, "baht")
        && net::json_member(a, "coins") == net::json_member(b, "coins");
}

void Shop::drop_topup_choice()
{
    ++m_qr_request;
    m_topup_package.reset();
    m_view.set_topup_package_index(-1);
    m_view.set_topup_transfer_text(QString());
    m_view.set_topup_qr_loading(false);
    m_view.set_topup_qr_image(QImage());
    m_view.set_topup_status(QString());
}

void Shop::apply_topup_submitted(const net::ApiResult& r)
{
    m_upload_busy = false;
    if (!r.ok()) {
        set_status(QStringLiteral("❌ ") + r.error, true);
        return;
    }
    m_slip_path.reset();
    m_view.set_topup_slip_status(QString());
    set_status(QStringLiteral("✅ ส่งสลิปแล้ว · แอดมินตรวจแล้วเหรียญจะเข้าบัญชี"), false);
    fetch_catalog();
}

} // namespace features
