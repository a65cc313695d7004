// The page after "Add More Info": the item just added, under "Additional Information", with the
// ways to give it variants, choices and extras. For now it only shows them; the desktop
// catalogue pages behind the three buttons come later.
#pragma once

#include <QWidget>

class QPushButton;

namespace kv {

class AddMoreInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit AddMoreInfoPage(const QString& itemName, QWidget* parent = nullptr);

    QString itemName() const { return m_itemName; }

private:
    QString m_itemName;
};

} // namespace kv
