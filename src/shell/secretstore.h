// Where the session token rests: the desktop keyring through QtKeychain, or,
// when no keyring answers, a file in the configuration folder that only this
// user can read. settings.json carries only a marker naming the place.
#pragma once

#include <QString>

#include <optional>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // Stores the token; returns the marker to keep in settings.json, or
    // nothing when it could not be stored anywhere.
    virtual std::optional<QString> store(const QString& token) = 0;
    // The token behind a marker that store() returned; nothing when it is gone.
    virtual std::optional<QString> fetch(const QString& marker) = 0;
    virtual void erase() = 0;
};

inline constexpr const char* kTokenMarkerPrefix = "protected:";
inline bool is_token_marker(const QString& value)
{
    return value.startsWith(QLatin1String(kTokenMarkerPrefix));
}

// The keyring first, then the 0600 file "session-token" in the configuration
// folder. Keyring calls wait at most timeout_ms.
class DesktopSecretStore final : public SecretStore
{
public:
    explicit DesktopSecretStore(int timeout_ms = 3000, bool use_keyring = true);
    std::optional<QString> store(const QString& token) override;
    std::optional<QString> fetch(const QString& marker) override;
    void erase() override;

    static QString file_path();
    // One entry per configuration folder: a test copy never touches the user's token.
    static QString keyring_key();

private:
    bool keyring_write(const QString& token);
    std::optional<QString> keyring_read();
    void keyring_delete();
    bool file_write(const QString& token);
    std::optional<QString> file_read();

    int m_timeout_ms;
    bool m_use_keyring;
};
