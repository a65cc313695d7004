// One way of reaching the support team on the help page: its picture, its value and its actions
// (mail, or telephone on a phone and chat).
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace kv {

// The help page's links, built from the installation settings. A value that is unset (empty
// after blanks are removed) gives no link, so no action points nowhere.
class SupportLinks {
public:
    // mailto:<address without blanks>
    static std::optional<QUrl> mailLink(const QString& address);
    // tel:<number without blanks>
    static std::optional<QUrl> telephoneLink(const QString& number);
    // <chat service>/<number without blanks>?text=<message, form-encoded: a blank as "+">.
    // None when the service address is unset or not an absolute web address.
    static std::optional<QUrl> chatLink(const QString& serviceAddress, const QString& number,
                                        const QString& shopName);
    // "Hello, I am from <shop>."; a shop without a stored name is named generically.
    static QString chatMessage(const QString& shopName);

    // Hands a link to the system (QDesktopServices); tests swap in a recorder.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
    static void resetOpener();
    static bool open(const QUrl& url);
};

class ContactInfoCard : public QWidget {
    Q_OBJECT
public:
    // The title is never shown: "Email Address" gives the mail action, any other title the
    // telephone and chat actions.
    ContactInfoCard(const QString& picture, const QString& title, const QString& value,
                    QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Each action checks the connection first; offline it only shows the catalogue's notice.
    void run(const std::optional<QUrl>& link);
    void followLayout();

    QString m_title;
    QString m_value;
    QPushButton* m_call = nullptr;
};

} // namespace kv
