// Top-up with a payment slip: the QR of the chosen package, the slip file
// and its upload.
#include "shop/shop.h"

#include "features/request.h"
#include "net/image.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        m_requests, QStringLiteral("/api/topup/qr?pkg=%1").arg(i), 600, QStringLiteral("อ่านรูป QR ไม่ได้"),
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
    m_slips.pick_slip_file(&m_requests.owner, [this](const QString& path) { read_chosen_slip(path); });
}

// The slip is read and re-encoded once, when it is chosen: what is sent later
// is exactly the picture of the file named on screen, whatever happens to the
// file afterwards.
void Shop::read_chosen_slip(const QString& path)
{
    m_view.set_topup_slip_status(QFileInfo(path).fileName());
    m_slip.reset();
    m_slip_reading = true;
    const quint64 request = ++m_slip_request;
    feature_run<SlipRead>(
        m_requests,
        [path, client = &m_requests.client](std::function<void(SlipRead)> done) {
            // Away from the network thread and its live socket.
            client->run_picture_work([path, done] { done(prepare_slip(path)); });
        },
        [this, request](const SlipRead& r) {
            if (request != m_slip_request)
                return; // another file was chosen meanwhile
            m_slip_reading = false;
            if (const QString* error = std::get_if<QString>(&r)) {
                m_view.set_topup_slip_status(QString());
                if (std::exchange(m_send_when_read, false))
                    m_upload_busy = false;
                set_status(QStringLiteral("❌ ") + *error, true);
                return;
            }
            m_slip = std::get<std::string>(r);
            if (std::exchange(m_send_when_read, false))
                submit_slip();
        },
        [this, request] {
            if (request != m_slip_request)
                return;
            m_slip_reading = false;
            // A send that waited for this reading is over too.
            if (std::exchange(m_send_when_read, false))
                m_upload_busy = false;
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
    if (!m_slip && !m_slip_reading) {
        set_status(QStringLiteral("เลือกรูปสลิปก่อน"), true);
        return;
    }
    // One upload at a time: a second one would send the same slip twice,
    // also while one that may have arrived is being read back.
    if (m_upload_busy || m_hold.held())
        return;
    m_upload_busy = true;
    set_status(QStringLiteral("⏳ กำลังส่งสลิป…"), false);
    // Still being read: it goes as soon as it is ready.
    if (m_slip_reading) {
        m_send_when_read = true;
        return;
    }
    submit_slip();
}

void Shop::submit_slip()
{
    if (!m_topup_package || !m_slip) {
        m_upload_busy = false;
        return;
    }
    net::Json body { { "pkg", *m_topup_package }, { "slip", *m_slip } };
    feature_change(
        m_requests, { QStringLiteral("/api/topup"), std::move(body) },
        [this](const net::ApiResult& r) { apply_topup_submitted(r); },
        [this] { reload_holding(catalog_request(), m_catalog_order, &Shop::apply_catalog); },
        [this] { m_upload_busy = false; });
}

Shop::SlipRead Shop::prepare_slip(const QString& path)
{
    // Opened without waiting (a pipe or device would block the read, and the
    // program's exit with it) and checked to be a plain file before a byte is
    // read; the check is on what was opened, not on the name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QStringLiteral("อ่านไฟล์สลิปไม่ได้");
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("อ่านไฟล์สลิปไม่ได้");
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        qCWarning(lcFeatures) << "slip refused: not a regular file";
        return QStringLiteral("ไฟล์สลิปต้องเป็นไฟล์รูปภาพ");
    }
    // Checked before reading: a huge file is refused without loading it.
    if (st.st_size > kSlipMaxBytes)
        return QStringLiteral("ไฟล์สลิปใหญ่เกิน 20 MB");
    const QByteArray bytes = file.read(kSlipMaxBytes + 1);
    // The system's own wording is English; the player gets one Thai line.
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
    return "data:image/jpeg;base64," + jpeg.toBase64().toStdString();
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
        set_status(failure_mark(r) + r.error, !r.outcome_unknown);
        return;
    }
    m_slip.reset();
    m_view.set_topup_slip_status(QString());
    set_status(QStringLiteral("✅ ส่งสลิปแล้ว · แอดมินตรวจแล้วเหรียญจะเข้าบัญชี"), false);
    fetch_catalog();
}

} // namespace features
