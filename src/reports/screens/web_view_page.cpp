/*
 * Builds the phone report page, an app bar above a web view, and puts off loading until the page
 * is first shown. The constructor only keeps the address; showEvent hands it to the view.
 */
#include "reports/screens/web_view_page.h"

#include "foundation/screens/frame_widgets.h"
#include "reports/screens/report_web_page.h"
#include "reports/screens/reports_page_tiles.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace kv {

WebViewPage::WebViewPage(const QUrl& address, const QString& name, QWidget* parent)
    : QWidget(parent), m_address(address), m_name(name),
      m_bar(new ReportsAppBar(this, QStringLiteral("webViewAppBar"), QStringLiteral("webViewBack"),
                              QStringLiteral("webViewTitle"), name)),
      m_view(new QWebEngineView) {
    setObjectName(QStringLiteral("WebViewPage"));
    FrameWidgets::paintBackground(this, Qt::white);
    m_view->setObjectName(QStringLiteral("reportWebView"));
    m_view->setPage(new ReportWebPage(m_view));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_bar);
    page->addWidget(m_view, 1);
}

void WebViewPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and shown once more; the flag keeps that
    // from reloading the report.
    if (m_loaded) return;
    m_loaded = true;
    m_view->load(m_address);
}

} // namespace kv
