// A fresh temporary home for one test: documents, application-data and config folders inside it.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kvtest {

class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    QString root() const { return m_dir.path(); }
    QString documents() const;
    QString appData() const;
    QString config() const;

private:
    QTemporaryDir m_dir;
};

} // namespace kvtest
