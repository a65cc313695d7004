// The phone report page: the report's web page in an embedded web view under an app bar with the
// report's name.
#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace kv {

class ReportsAppBar;

// Loads the address once, when the page is first shown, with a plain GET, and stays on the first
// back end (ReportWebPage). It adds no progress
// indicator and no error text: while the page loads, and when it cannot be loaded, the page
// shows what the web view shows.
//
// Object names: "WebViewPage", "webViewAppBar", "webViewBack", "webViewTitle", "reportWebView".
class WebViewPage : public QWidget {
    Q_OBJECT
public:
    WebViewPage(const QUrl& address, const QString& name, QWidget* parent = nullptr);

    const QUrl& address() const { return m_address; }
    const QString& name() const { return m_name; }
    QWebEngineView* view() const { return m_view; }
    ReportsAppBar* appBar() const { return m_bar; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QUrl m_address;
    QString m_name;
    ReportsAppBar* m_bar;
    QWebEngineView* m_view;
    bool m_loaded = false;
};

} // namespace kv
