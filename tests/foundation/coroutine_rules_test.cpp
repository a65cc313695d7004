// Every awaited expression in src keeps to the rule of foundation/async_task.h: no lambda and no
// braced list is built inside it, since GCC 12 destroys such temporaries twice (the crash of
// "Sync Orders" in an optimised build came from one).
#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// The source with comments, string and character literals blanked out (line breaks kept), so
// brackets inside them do not count.
QString codeOnly(const QString& source) {
    QString out = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n') out[k] = u' ';
    };
    while (i < n) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            qsizetype end = source.indexOf(u'\n', i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (c == u'/' && next == u'*') {
            qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == u'R' && next == u'"' && (i == 0 || !source[i - 1].isLetterOrNumber())) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            const QString delimiter = u')' + source.mid(i + 2, open < 0 ? 0 : open - i - 2) + u'"';
            qsizetype end = open < 0 ? -1 : source.indexOf(delimiter, open);
            end = end < 0 ? n : end + delimiter.size();
            blank(i + 1, end);
            i = end;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isDigit()))) {
            qsizetype k = i + 1;
            while (k < n && source[k] != c && source[k] != u'\n')
                k += source[k] == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// What is wrong with the awaited expression that starts at `at` (just after "co_await"): empty
// when nothing is. The expression ends at the ';' of its statement or at a bracket that closes
// one opened before it.
QString awaitFault(const QString& code, qsizetype at) {
    int depth = 0;
    QChar before = u'(';
    for (qsizetype k = at; k < code.size(); ++k) {
        const QChar c = code[k];
        if (c.isSpace()) continue;
        if (c == u';' && depth == 0) return QString();
        if (c == u'(' || c == u'[') ++depth;
        if (c == u')' || c == u']') {
            if (depth == 0) return QString();
            --depth;
        }
        if (c == u'{') return t("a braced list");
        // A '[' after a name, a ']' or a ')' is an index; anywhere else it opens a lambda.
        if (c == u'[' &&
            !(before.isLetterOrNumber() || before == u'_' || before == u']' || before == u')'))
            return t("a lambda");
        before = c;
    }
    return QString();
}

// "file:line: what" for each awaited expression of the text that breaks the rule.
QStringList faultsIn(const QString& name, const QString& source) {
    const QString code = codeOnly(source);
    QStringList faults;
    const QString keyword = t("co_await");
    for (qsizetype at = code.indexOf(keyword); at >= 0; at = code.indexOf(keyword, at + 1)) {
        const bool wordStart =
            at == 0 || !(code[at - 1].isLetterOrNumber() || code[at - 1] == u'_');
        const qsizetype end = at + keyword.size();
        const bool wordEnd =
            end >= code.size() || !(code[end].isLetterOrNumber() || code[end] == u'_');
        if (!wordStart || !wordEnd) continue;
        const QString fault = awaitFault(code, end);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1:%2: %3 inside co_await")
                          .arg(name)
                          .arg(code.left(at).count(u'\n') + 1)
                          .arg(fault);
    }
    return faults;
}

} // namespace

class CoroutineRulesTest : public QObject {
    Q_OBJECT
private slots:
    void detector_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fault");
        const QString none;
        QTest::newRow("named values") << t("auto a = co_await httpGet(std::move(url));") << none;
        QTest::newRow("call result")
            << t("co_return co_await settleOpenOrder(context, hub, false);") << none;
        QTest::newRow("index") << t("co_await f(list[0], map[key]);") << none;
        QTest::newRow("in a condition") << t("if (co_await ready()) { go(); }") << none;
        QTest::newRow("lambda argument")
            << t("const auto out = co_await hub.syncPosPastOrders([progress] {\n"
                 "    if (progress) progress->close();\n});")
            << t("x:1: a lambda inside co_await");
        QTest::newRow("lambda after another argument")
            << t("co_await run(page,\n [&] { return 1; });") << t("x:1: a lambda inside co_await");
        QTest::newRow("braced aggregate")
            << t("co_await f(Hooks{a, b});") << t("x:1: a braced list inside co_await");
        QTest::newRow("empty braces")
            << t("co_await send(verb, url, {}, {});") << t("x:1: a braced list inside co_await");
        QTest::newRow("awaiter built in place")
            << t("\nco_await Awaiter{wait.get()};") << t("x:2: a braced list inside co_await");
        QTest::newRow("brackets in text and comments")
            << t("co_await f(QStringLiteral(\"[x] {\"), '{'); // co_await g([p] {})\n"
                 "/* co_await h({}) */")
            << none;
        QTest::newRow("not the keyword") << t("my_co_await([] {}); co_awaited({});") << none;
    }
    void detector() {
        QFETCH(QString, source);
        QFETCH(QString, fault);
        const QStringList found = faultsIn(t("x"), source);
        QCOMPARE(found, fault.isEmpty() ? QStringList() : QStringList{fault});
    }

    void sourcesKeepTheRule() {
        const QString root = qEnvironmentVariable("KV_SOURCE_DIR") + t("/src");
        QVERIFY2(QFile::exists(root), qPrintable(root));
        QStringList faults;
        int files = 0;
        QDirIterator it(root, {t("*.cpp"), t("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            faults << faultsIn(path.mid(root.size() - 3), QString::fromUtf8(file.readAll()));
            ++files;
        }
        QVERIFY(files > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(CoroutineRulesTest)
#include "coroutine_rules_test.moc"
