#include "foundation/screens/kit_behaviour.h"

#include "foundation/screens/kit_accessible.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace kv {
namespace {

bool isValueControl(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) &&
            !qobject_cast<const QScrollBar*>(widget));
}

// One filter on the application sees every event before its widget does.
class KitEventFilter : public QObject {
public:
    explicit KitEventFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
            if (!m_interfacesFirst) {
                // Qt's own interfaces are installed at the end of QApplication's constructor,
                // after the start-up functions; the first widget to be polished comes later.
                m_interfacesFirst = true;
                KitAccessible::install();
            }
            if (watched->isWidgetType()) {
                auto* widget = static_cast<QWidget*>(watched);
                // Qt gives these the focus on a passing wheel (Qt::WheelFocus), which would then
                // let the wheel change them.
                if (isValueControl(widget) && widget->focusPolicy() == Qt::WheelFocus)
                    widget->setFocusPolicy(Qt::StrongFocus);
                // A field with no label of its own is known by the hint it shows while empty.
                if (auto* field = qobject_cast<QLineEdit*>(widget);
                    field && field->accessibleName().isEmpty() &&
                    !field->placeholderText().isEmpty())
                    field->setAccessibleName(field->placeholderText());
            }
            return false;
        case QEvent::Wheel:
            if (watched->isWidgetType() &&
                !KitBehaviour::takesWheel(static_cast<QWidget*>(watched))) {
                // Ignored and handled: QApplication hands a wheel that a widget ignores on to its
                // parent, up to the scroll area around it.
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool m_interfacesFirst = false;
};

QPointer<KitEventFilter>& installedFilter() {
    static QPointer<KitEventFilter> filter;
    return filter;
}

} // namespace

namespace KitBehaviour {

void install() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    KitAccessible::install();
    if (installedFilter()) return;
    installedFilter() = new KitEventFilter(app);
    app->installEventFilter(installedFilter());
}

bool takesWheel(const QWidget* widget) {
    if (!widget || !isValueControl(widget)) return true;
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
}

} // namespace KitBehaviour

} // namespace kv
