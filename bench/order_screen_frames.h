// What the order-screen benchmarks share: a watch on the application's paints and layout passes,
// the clocks they are timed by, medians, and the process's peak memory.
#pragma once

#include "foundation/app_registry.h"
#include "foundation/general_provider.h"
#include "foundation/screens/navigator.h"
#include "history/order_details_provider.h"
#include "menu/menu_screen_provider.h"
#include "online/online_ordering_provider.h"
#include "printing/printer_provider.h"
#include "tables/tables_provider.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QPaintEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kvbench {

using Clock = std::chrono::steady_clock;

// The window as a staff sign-in leaves it: the route stack holding the cashier home alone.
inline std::unique_ptr<QWidget> cashierWindowWith(QWidget* home) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("appWindow"));
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* navigator = new kv::Navigator;
    layout->addWidget(navigator);
    navigator->push(home);
    return window;
}

// The state objects every cashier frame reaches, each made at its first lookup as in the
// application.
inline void addCashierState(kv::AppRegistry& r) {
    const auto name = [](const char* value) { return QString::fromUtf8(value); };
    r.add<kv::MenuScreenProvider>(name("MenuScreenProvider"));
    r.add<kv::TablesProvider>(name("TablesProvider"));
    r.add<kv::OrderDetailsProvider>(name("OrderDetailsProvider"));
    r.add<kv::GeneralProvider>(name("GeneralProvider"));
    r.add<kv::PrinterProvider>(name("PrinterProvider"));
    r.add<kv::OnlineOrderingProvider>(name("OnlineOrderingProvider"));
}

inline double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

inline double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Watches the paints and layout passes of the whole application while a sample runs, and the
// first paint of a widget of the watched class (none: no class is watched).
class FrameWatch : public QObject {
public:
    // Whether the text fields' own drawing counts: a field's clear button fades in for 150 ms
    // after the first character typed, at any menu size, while the grid has long settled.
    enum class Fields { Counted, Ignored };

    explicit FrameWatch(const char* className = nullptr, Fields fields = Fields::Counted)
        : m_className(className), m_ignoreFields(fields == Fields::Ignored) {
        if (m_ignoreFields)
            for (QWidget* widget : QApplication::allWidgets())
                if (auto* field = qobject_cast<QLineEdit*>(widget)) m_fields.push_back(field);
        qApp->installEventFilter(this);
    }
    ~FrameWatch() override { qApp->removeEventFilter(this); }
    bool targetPainted() const { return m_targetPainted; }
    // Paints, layout passes and update requests delivered so far.
    int activity() const { return m_activity; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Paint:
            if (m_ignoreFields && onlyFields(watched, static_cast<QPaintEvent*>(event))) break;
            if (!m_targetPainted && m_className && watched->inherits(m_className))
                m_targetPainted = true;
            ++m_activity;
            break;
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            // What a field asks for alone shows in the paints it leads to.
            if (m_ignoreFields) break;
            [[fallthrough]];
        case QEvent::LayoutRequest:
            ++m_activity;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Whether the paint draws nothing but text fields: a field, a part of one, or the part of a
    // widget behind a field that the field's rounded corners let through.
    bool onlyFields(QObject* watched, const QPaintEvent* event) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const QRect painted = event->region().boundingRect();
        for (const QPointer<QLineEdit>& field : m_fields) {
            if (!field || !field->isVisible()) continue;
            if (field == widget || field->isAncestorOf(widget)) return true;
            if (!widget->isAncestorOf(field)) continue;
            const QRect area(field->mapTo(widget, QPoint(0, 0)), field->size());
            if (area.contains(painted)) return true;
        }
        return false;
    }

    std::vector<QPointer<QLineEdit>> m_fields;

    const char* m_className;
    bool m_ignoreFields;
    bool m_targetPainted = false;
    int m_activity = 0;
};

// A memory figure of the process's status ("VmHWM", "VmRSS") in MB; -1 when the system does not
// say.
inline double statusMb(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
// The resident memory high-water mark, and what is resident now.
inline double peakResidentMb() {
    return statusMb("VmHWM");
}
inline double residentMb() {
    return statusMb("VmRSS");
}

// Gives freed memory back and starts the high-water mark again from what is resident now, so
// the next peak is that of what runs next. False when the mark could not be reset (it then
// still holds the peak of everything before).
inline bool restartPeakMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

} // namespace kvbench
