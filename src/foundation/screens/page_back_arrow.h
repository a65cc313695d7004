// The back arrow at the leading end of a pushed page's app bar.
#pragma once

#include <QPointer>
#include <QToolButton>

namespace kv {

class Navigator;

// Shown only while a route lies under the page's own, as a pushed page's implied arrow is; a tap
// is the back action on the page's route (Route::back), so the arrow and Escape always agree.
// White, for a bar in the primary colour; it points to where the reading direction comes from.
class PageBackArrow : public QToolButton {
    Q_OBJECT
public:
    explicit PageBackArrow(const QString& objectName, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void followNavigator();
    void refresh();

    QPointer<Navigator> m_navigator;
};

} // namespace kv
