// The country calling code list, its look-ups and the country combo box.
#include "MyComboBox.h"
#include "NationCodes.h"
#include "TestSupport.h"

#include <QLocale>
#include <QSet>
#include <QtTest>

// Checks the table of country calling codes and its look-ups: by code, by key, by parsed display
// text and by the default locale's country, and also MyComboBox when it is filled from the table.
class TestNationCodes : public QObject
{
    Q_OBJECT
private:
    mirvo::test::TempHome m_home;

private slots:
    // Each row pairs a display text of the form Name(+code) with a QVariant key; every key must be
    // non-empty and contain no blanks, dots or hyphens, and every display text must parse to a
    // code above zero.
    void listRows()
    {
        const NationCodeList list = GetNationCodeList();
        QCOMPARE(list.size(), 200);
        QCOMPARE(list.first().first, QStringLiteral("Angola(+244)"));
        QCOMPARE(list.first().second.toString(), QStringLiteral("Angola"));
        QCOMPARE(list.last().first, QStringLiteral("Zambia(+260)"));
        // Rows 127-136 repeat the Kazakstan..Libya block without Lesotho.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(list.at(126 + i), list.at(i < 8 ? 85 + i : 86 + i));
        QSet<QString> keys;
        for (const NationCodeItem &row : list) {
            const QString key = row.second.toString();
            QVERIFY2(!key.isEmpty() && !key.contains(' ') && !key.contains('.') && !key.contains('-'),
                     qPrintable(row.first));
            QVERIFY2(ParseNationCode(row.first) > 0, qPrintable(row.first));
            keys.insert(key);
        }
        QCOMPARE(keys.size(), 200 - 10 - 2); // the repeated block, both Samoas, and the two Netherlands keys
    }

    // Row numbers here are 1-based, since keys() reads at(row - 1). As the rows show, "and"
    // becomes "And", the letter after a hyphen is capitalised and a trailing dot is dropped, while
    // the exception rows carry a key that is not built from their text.
    void keys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("and") << 7 << "Antigua and Barbuda(+1268)"
                             << "AntiguaAndBarbuda";
        QTest::newRow("hyphen") << 28 << "Burkina-faso(+226)"
                                << "BurkinaFaso";
        QTest::newRow("dot") << 22 << "BermudaIs.(+1441)"
                             << "BermudaIs";
        QTest::newRow("kept") << 50 << "EISalvador(+503)"
                              << "EISalvador";
        QTest::newRow("exception") << 33 << "Cayman Is.(+1345)"
                                   << "CaymanIslands";
        QTest::newRow("exception 2") << 107 << "Mariana Is.(+1670)"
                                     << "MarshallIslands";
        QTest::newRow("exception 3") << 154 << "Saint Vincent(+1784)"
                                     << "SaintVincentAndTheGrenadines";
        QTest::newRow("French Polynesia") << 146 << "French Polynesia(+689)"
                                          << "FrenchPolynesia";
        QTest::newRow("US") << 191 << "United States of America(+1)"
                            << "UnitedStates";
        // Row 198 is Zimbabwe and row 200 is Zambia, so the end of the list is not in alphabetical
        // order.
        QTest::newRow("Zimbabwe before Zaire") << 198 << "Zimbabwe(+263)"
                                               << "Zimbabwe";
    }
    void keys()
    {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, key);
        const NationCodeItem item = GetNationCodeList().at(row - 1);
        QCOMPARE(item.first, text);
        QCOMPARE(item.second.toString(), key);
    }

    // The rows expect 0 for empty text, for text with no (+code) part and for a code holding a
    // non-digit, and a dot in the name does not disturb the code.
    void parseCode_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("code");
        QTest::newRow("Angola") << "Angola(+244)" << 244;
        QTest::newRow("dotted name") << "Cayman Is.(+1345)" << 1345;
        QTest::newRow("Russia") << "Russia(+7)" << 7;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no parenthesis") << "China" << 0;
        QTest::newRow("bare digits") << "865" << 86; // the last character is dropped
        QTest::newRow("garbage code") << "X(+1a2)" << 0;
    }
    void parseCode()
    {
        QFETCH(QString, item);
        QFETCH(int, code);
        QCOMPARE(ParseNationCode(item), code);
    }

    // GetNationCodeByCountry matches the key with case taken into account and returns -1 when
    // nothing matches; for a key that appears on two rows, the later row's code is returned.
    void codeByCountry_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("code");
        QTest::newRow("Netherlands: the last row wins") << "Netherlands" << 31;
        QTest::newRow("Samoa: the last row wins") << "Samoa" << 685;
        QTest::newRow("UnitedStates") << "UnitedStates" << 1;
        QTest::newRow("China") << "China" << 86;
        QTest::newRow("display text is no key") << "China(+86)" << -1;
        QTest::newRow("case matters") << "china" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void codeByCountry()
    {
        QFETCH(QString, country);
        QFETCH(int, code);
        QCOMPARE(GetNationCodeByCountry(country), code);
    }

    // FindNationCodeItem matches the zone text against the codes and returns the first matching
    // row, Canada for 1; a leading plus, an unknown code or empty text gives an item with empty
    // text and an empty key.
    void findByCode_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("shared 1: first row") << "1"
                                             << "Canada(+1)"
                                             << "Canada";
        QTest::newRow("shared 233") << "233"
                                    << "Ghana(+233)"
                                    << "Ghana";
        QTest::newRow("shared 1809") << "1809"
                                     << "Grenada(+1809)"
                                     << "Grenada";
        QTest::newRow("name ending in a dot") << "1345"
                                              << "Cayman Is.(+1345)"
                                              << "CaymanIslands";
        QTest::newRow("BermudaIs.") << "1441"
                                    << "BermudaIs.(+1441)"
                                    << "BermudaIs";
        QTest::newRow("Solomon Is.") << "677"
                                     << "Solomon Is.(+677)"
                                     << "SolomonIslands";
        QTest::newRow("plus sign is no code") << "+86"
                                              << ""
                                              << "";
        QTest::newRow("unknown") << "999"
                                 << ""
                                 << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void findByCode()
    {
        QFETCH(QString, zone);
        QFETCH(QString, text);
        QFETCH(QString, key);
        const NationCodeItem item = FindNationCodeItem(zone);
        QCOMPARE(item.first, text);
        QCOMPARE(item.second.toString(), key);
        // Even the item for an unknown code holds a valid QVariant with an empty string, so no row
        // ever yields an invalid key.
        QVERIFY(item.second.isValid());
    }

    void systemCountryFollowsTheDefaultLocale_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("country");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("Germany") << int(QLocale::German) << int(QLocale::Germany) << "Germany" << 49;
        QTest::newRow("China") << int(QLocale::Chinese) << int(QLocale::China) << "China" << 86;
        // Countries of more than one word are found by their key too.
        QTest::newRow("United States") << int(QLocale::English) << int(QLocale::UnitedStates) << "UnitedStates" << 1;
        QTest::newRow("United Kingdom") << int(QLocale::English) << int(QLocale::UnitedKingdom) << "UnitedKingdom"
                                        << 44;
        QTest::newRow("Hong Kong") << int(QLocale::Chinese) << int(QLocale::HongKong) << "HongKong" << 852;
        QTest::newRow("Dominican Republic")
            << int(QLocale::Spanish) << int(QLocale::DominicanRepublic) << "DominicanRepublic" << 1890;
    }
    void systemCountryFollowsTheDefaultLocale()
    {
        QFETCH(int, language);
        QFETCH(int, country);
        QFETCH(QString, key);
        QFETCH(int, code);
        // The previous default is kept and then restored before the comparisons, because a failing
        // QCOMPARE returns from the function and would otherwise leave the new locale in place for
        // later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Language(language), QLocale::Country(country)));
        const QString name = GetSystemCountryName();
        const int found = GetNationCodeByCountry(name);
        QLocale::setDefault(previous);
        QCOMPARE(name, key);
        QCOMPARE(found, code);
    }

    // addItemList appends, so an empty list adds nothing and a second full list doubles the box to
    // 400 rows; that gives four Samoa rows, and index 154 lies in the first copy.
    void comboBox()
    {
        MyComboBox box;
        box.setEditable(true);
        box.addItemList(GetNationCodeList());
        QCOMPARE(box.count(), 200);
        box.addItemList(NationCodeList());
        QCOMPARE(box.count(), 200);
        box.addItemList(GetNationCodeList());
        QCOMPARE(box.count(), 400);

        box.setCurrentData("Samoa");
        QCOMPARE(box.currentIndex(), 154); // the first of the two
        QCOMPARE(box.currentText(), QStringLiteral("Samoa Eastern(+684)"));
        // Data that matches no row leaves the editable box showing the data itself as its text.
        box.setCurrentData("Atlantis");
        QCOMPARE(box.currentText(), QStringLiteral("Atlantis"));
    }
};

QTEST_MAIN(TestNationCodes)
#include "tst_nationcodes.moc"
