// The add-item form state: food type, picture and the form's text fields.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kv {

class ManageMenuProvider : public QObject {
    Q_OBJECT
public:
    static constexpr int fieldCount = 10;

    explicit ManageMenuProvider(QObject* parent = nullptr);

    QString foodType() const { return m_foodType; }
    QString picturePath() const { return m_picturePath; }
    const QStringList& fields() const { return m_fields; }

signals:
    void changed();

private:
    QString m_foodType = QStringLiteral("Veg");
    QString m_picturePath;
    QStringList m_fields;
};

} // namespace kv
