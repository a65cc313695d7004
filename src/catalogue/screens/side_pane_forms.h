// The small forms beside the desktop product lists: a new variant, a new choice group with its
// options, a new extra category. Their typed texts are ManageMenuProvider's and survive a change
// of tab. They are not the item option pages AddVariant, AddChoices and AddExtras, which edit one
// item.
#pragma once

#include "foundation/async_task.h"

#include <QStringList>
#include <QWidget>

class LabelledLineEdit;
class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace kv {

class ManageMenuProvider;

// "Add Variant": the request runs on without the form; the field is cleared at once.
class SidePaneAddVariant : public QWidget {
    Q_OBJECT
public:
    explicit SidePaneAddVariant(QWidget* parent = nullptr);
    // A variant of this form is being added: presses are ignored until it is answered.
    bool isRunning() const { return m_running; }
    void add();

private:
    QCoro::Task<void> send(QString name);

    ManageMenuProvider& m_state;
    bool m_running = false;
};

// "Add Choices": a group name and the options gathered with "Add More", saved together.
class SidePaneAddChoices : public QWidget {
    Q_OBJECT
public:
    explicit SidePaneAddChoices(QWidget* parent = nullptr);
    QStringList pendingOptions() const { return m_options; }
    bool isRunning() const { return m_running; }
    void addMore();
    void removeOption(int position);
    QCoro::Task<void> save();

private:
    void refreshChips();

    ManageMenuProvider& m_state;
    QStringList m_options;
    bool m_running = false;
    QScrollArea* m_chipsArea = nullptr;
    QWidget* m_chips = nullptr;
    QHBoxLayout* m_chipsLayout = nullptr;
};

// "Add Extra Category": one extra category, without options.
class SidePaneAddExtras : public QWidget {
    Q_OBJECT
public:
    explicit SidePaneAddExtras(QWidget* parent = nullptr);
    bool isRunning() const { return m_running; }
    QCoro::Task<void> add();

private:
    ManageMenuProvider& m_state;
    bool m_running = false;
};

} // namespace kv
