/*
 * Keeps a fixed country table whose rows pair a display text ending in the dialling code, such as
 * "China(+86)", with an untranslated key, and hands it out as translated (text, key) rows.
 * GetNationCodeList builds those rows anew on every call, so each lookup follows the translator
 * installed at that moment. ParseNationCode and FindNationCodeItem read the code back out of the
 * "(+code)" part of the translated text, so a translation has to keep that part.
 * GetSystemCountryName spells the system locale's country the way the keys are spelled, and
 * GetNationCodeByCountry turns such a key into its code.
 */
#include "NationCodes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QRegularExpression>

namespace {

// Both members point at string literals, so the rows live for the whole program; the text is only
// marked for translation here and is translated when the list is built.
struct NationRow
{
    const char *text; // display text, translation context "DialogLoginPage"
    const char *key;  // untranslated country key
};

// clang-format off
const NationRow kNationRows[] = {
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Angola(+244)"), "Angola"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Afghanistan(+93)"), "Afghanistan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Albania(+355)"), "Albania"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Algeria(+213)"), "Algeria"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Andorra(+376)"), "Andorra"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Anguilla(+1264)"), "Anguilla"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Antigua and Barbuda(+1268)"), "AntiguaAndBarbuda"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Argentina(+54)"), "Argentina"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Armenia(+374)"), "Armenia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ascension(+247)"), "Ascension"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Australia(+61)"), "Australia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Austria(+43)"), "Austria"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Azerbaijan(+994)"), "Azerbaijan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Bahamas(+1242)"), "Bahamas"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Bahrain(+973)"), "Bahrain"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Bangladesh(+880)"), "Bangladesh"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Barbados(+1246)"), "Barbados"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Belarus(+375)"), "Belarus"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Belgium(+32)"), "Belgium"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Belize(+501)"), "Belize"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Benin(+229)"), "Benin"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "BermudaIs.(+1441)"), "BermudaIs"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Bolivia(+591)"), "Bolivia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Botswana(+267)"), "Botswana"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Brazil(+55)"), "Brazil"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Brunei(+673)"), "Brunei"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Bulgaria(+359)"), "Bulgaria"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Burkina-faso(+226)"), "BurkinaFaso"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Burma(+95)"), "Burma"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Burundi(+257)"), "Burundi"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Cameroon(+237)"), "Cameroon"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Canada(+1)"), "Canada"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Cayman Is.(+1345)"), "CaymanIslands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Central African Republic(+236)"), "CentralAfricanRepublic"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Chad(+235)"), "Chad"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Chile(+56)"), "Chile"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "China(+86)"), "China"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Colombia(+57)"), "Colombia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Congo(+242)"), "Congo"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Cook Is.(+682)"), "CookIslands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Costa Rica(+506)"), "CostaRica"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Cuba(+53)"), "Cuba"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Cyprus(+357)"), "Cyprus"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Czech Republic(+420)"), "CzechRepublic"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Denmark(+45)"), "Denmark"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Djibouti(+253)"), "Djibouti"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Dominica Rep.(+1890)"), "DominicanRepublic"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ecuador(+593)"), "Ecuador"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Egypt(+20)"), "Egypt"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "EISalvador(+503)"), "EISalvador"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Estonia(+372)"), "Estonia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ethiopia(+251)"), "Ethiopia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Fiji(+679)"), "Fiji"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Finland(+358)"), "Finland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "France(+33)"), "France"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "French Guiana(+594)"), "FrenchGuiana"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Gabon(+241)"), "Gabon"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Gambia(+220)"), "Gambia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Georgia(+995)"), "Georgia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Germany(+49)"), "Germany"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ghana(+233)"), "Ghana"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Gibraltar(+350)"), "Gibraltar"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Greece(+30)"), "Greece"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Grenada(+1809)"), "Grenada"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Guam(+1671)"), "Guam"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Guatemala(+502)"), "Guatemala"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Guinea(+224)"), "Guinea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Guyana(+592)"), "Guyana"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Haiti(+509)"), "Haiti"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Honduras(+504)"), "Honduras"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "HongKong(+852)"), "HongKong"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Hungary(+36)"), "Hungary"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Iceland(+354)"), "Iceland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "India(+91)"), "India"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Indonesia(+62)"), "Indonesia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Iran(+98)"), "Iran"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Iraq(+964)"), "Iraq"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ireland(+353)"), "Ireland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Israel(+972)"), "Israel"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Italy(+39)"), "Italy"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "IvoryCoast(+225)"), "IvoryCoast"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Jamaica(+1876)"), "Jamaica"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Japan(+81)"), "Japan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Jordan(+962)"), "Jordan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kampuchea(+855)"), "Kampuchea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kazakstan(+327)"), "Kazakstan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kenya(+254)"), "Kenya"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Korea(+82)"), "Korea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kuwait(+965)"), "Kuwait"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kyrgyzstan(+331)"), "Kyrgyzstan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Laos(+856)"), "Laos"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Latvia(+371)"), "Latvia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Lebanon(+961)"), "Lebanon"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Lesotho(+266)"), "Lesotho"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Liberia(+231)"), "Liberia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Libya(+218)"), "Libya"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Liechtenstein(+423)"), "Liechtenstein"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Lithuania(+370)"), "Lithuania"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Luxembourg(+352)"), "Luxembourg"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Macao(+853)"), "Macao"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Madagascar(+261)"), "Madagascar"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Malawi(+265)"), "Malawi"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Malaysia(+60)"), "Malaysia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Maldives(+960)"), "Maldives"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mali(+223)"), "Mali"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Malta(+356)"), "Malta"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mariana Is.(+1670)"), "MarshallIslands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Martinique(+596)"), "Martinique"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mauritius(+230)"), "Mauritius"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mexico(+52)"), "Mexico"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Moldova(+373)"), "Moldova"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Monaco(+377)"), "Monaco"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mongolia(+976)"), "Mongolia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Montserrat Is(+1664)"), "Montserrat"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Morocco(+212)"), "Morocco"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Mozambique(+258)"), "Mozambique"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Namibia(+264)"), "Namibia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Nauru(+674)"), "Nauru"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Nepal(+977)"), "Nepal"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Netheriands Antilles(+599)"), "Netherlands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Netherlands(+31)"), "Netherlands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "NewZealand(+64)"), "NewZealand"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Nicaragua(+505)"), "Nicaragua"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Niger(+227)"), "Niger"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Nigeria(+234)"), "Nigeria"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "North Korea(+850)"), "NorthKorea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kazakstan(+327)"), "Kazakstan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kenya(+254)"), "Kenya"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Korea(+82)"), "Korea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kuwait(+965)"), "Kuwait"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Kyrgyzstan(+331)"), "Kyrgyzstan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Laos(+856)"), "Laos"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Latvia(+371)"), "Latvia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Lebanon(+961)"), "Lebanon"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Liberia(+231)"), "Liberia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Libya(+218)"), "Libya"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Norway(+47)"), "Norway"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Oman(+968)"), "Oman"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Pakistan(+92)"), "Pakistan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Panama(+507)"), "Panama"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Papua New Cuinea(+675)"), "PapuaNewGuinea"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Paraguay(+595)"), "Paraguay"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Peru(+51)"), "Peru"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Philippines(+63)"), "Philippines"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Poland(+48)"), "Poland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "French Polynesia(+689)"), "FrenchPolynesia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Portugal(+351)"), "Portugal"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "PuertoRico(+1787)"), "PuertoRico"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Qatar(+974)"), "Qatar"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Reunion(+262)"), "Reunion"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Romania(+40)"), "Romania"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Russia(+7)"), "Russia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Saint Lueia(+1758)"), "SaintLucia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Saint Vincent(+1784)"), "SaintVincentAndTheGrenadines"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Samoa Eastern(+684)"), "Samoa"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Samoa Western(+685)"), "Samoa"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "San Marino(+378)"), "SanMarino"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Sao Tome and Principe(+239)"), "SaoTomeAndPrincipe"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Saudi Arabia(+966)"), "SaudiArabia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Senegal(+221)"), "Senegal"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Seychelles(+248)"), "Seychelles"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Sierra Leone(+232)"), "SierraLeone"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Singapore(+65)"), "Singapore"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Slovakia(+421)"), "Slovakia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Slovenia(+386)"), "Slovenia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Solomon Is.(+677)"), "SolomonIslands"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Somali(+252)"), "Somali"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "South Africa(+27)"), "SouthAfrica"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Spain(+34)"), "Spain"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Sri Lanka(+94)"), "SriLanka"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Sudan(+249)"), "Sudan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Suriname(+597)"), "Suriname"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Swaziland(+268)"), "Swaziland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Sweden(+46)"), "Sweden"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Switzerland(+41)"), "Switzerland"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Syria(+963)"), "Syria"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Taiwan(+886)"), "Taiwan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Tajikstan(+992)"), "Tajikstan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Tanzania(+255)"), "Tanzania"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Thailand(+66)"), "Thailand"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Togo(+228)"), "Togo"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Tonga(+676)"), "Tonga"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Trinidad and Tobago(+1809)"), "TrinidadAndTobago"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Tunisia(+216)"), "Tunisia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Turkey(+90)"), "Turkey"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Turkmenistan(+993)"), "Turkmenistan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Uganda(+256)"), "Uganda"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Ukraine(+380)"), "Ukraine"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "United Arab Emirates(+971)"), "UnitedArabEmirates"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "United Kiongdom(+44)"), "UnitedKingdom"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "United States of America(+1)"), "UnitedStates"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Uruguay(+598)"), "Uruguay"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Uzbekistan(+233)"), "Uzbekistan"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Venezuela(+58)"), "Venezuela"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Vietnam(+84)"), "Vietnam"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Yemen(+967)"), "Yemen"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Yugoslavia(+381)"), "Yugoslavia"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Zimbabwe(+263)"), "Zimbabwe"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Zaire(+243)"), "Zaire"},
    {QT_TRANSLATE_NOOP("DialogLoginPage", "Zambia(+260)"), "Zambia"},
};
// clang-format on

} // namespace

// The list is built anew on each call, in table order. QT_TRANSLATE_NOOP only marked the texts for
// extraction; QCoreApplication::translate looks them up here under the same context and returns
// the English text when no translation is installed.
NationCodeList GetNationCodeList()
{
    NationCodeList list;
    // Space is reserved for exactly one entry per table row; rows that share a key, such as the
    // two Samoa rows, stay separate entries.
    list.reserve(int(sizeof(kNationRows) / sizeof(kNationRows[0])));
    // The data is the untranslated key wrapped in a QVariant, so callers compare it with
    // toString() whatever the display language.
    for (const NationRow &row : kNationRows)
        list.append(qMakePair(QCoreApplication::translate("DialogLoginPage", row.text),
                              QVariant(QString::fromLatin1(row.key))));
    return list;
}

// Reads the dialling code from a display text. For "China(+86)" the first '(' is at 5, mid gives
// "+86)", chop drops ")", the '+' goes and toInt gives 86. "Cayman Is.(+1345)" gives 1345.
int ParseNationCode(const QString &item)
{
    // Empty text gives 0, the same value as a text whose code is not a number.
    if (item.isEmpty())
        return 0;
    // Only the first '(' counts, so the code has to follow the first parenthesis in the text.
    const int open = item.indexOf(QLatin1Char('('));
    // When there is no '(', indexOf gives -1 and the whole text is taken.
    QString code = open < 0 ? item : item.mid(open + 1);
    // The text is expected to end in ')'; chop removes the last character whatever it is.
    code.chop(1);
    // Every '+' is removed, not only the leading one.
    code.remove(QLatin1Char('+'));
    bool ok = false;
    // The parse is base 10 and checked: "86" gives 86, while "8a" or an empty code fails and gives
    // 0.
    const int value = code.toInt(&ok, 10);
    return ok ? value : 0;
}

// Gives the system locale's country in the spelling of the table's keys, so the result can go
// straight to GetNationCodeByCountry.
QString GetSystemCountryName()
{
    // The keys of the country list are spelled as the locale's country
    // enumerators ("UnitedStates", "CaymanIslands"); countryToString gives
    // display names with blanks ("United States") that match no key, which
    // left every country of more than one word at "+0".
    const QLocale::Country country = QLocale().country();
    // valueToKey returns the enumerator name, such as "UnitedStates" for a United States locale,
    // or null when the value has no enumerator.
    const char *key = QMetaEnum::fromType<QLocale::Country>().valueToKey(country);
    // Only in the null case does the display name come back, and it may then match no key.
    return key ? QString::fromLatin1(key) : QLocale::countryToString(country);
}

// Scans every row and keeps the last match, so a key listed twice takes the later row's code:
// "Netherlands" first finds 599, then 31, and returns 31, while "Samoa" returns 685.
int GetNationCodeByCountry(const QString &country)
{
    // -1 means no row has the key, which keeps it apart from the 0 that ParseNationCode gives for
    // an unreadable code; "UnitedStates" gives 1 and an unknown key gives -1.
    int code = -1;
    for (const NationCodeItem &row : GetNationCodeList()) {
        // Keys are compared exactly and case-sensitively, so "unitedstates" matches nothing.
        if (row.second.toString() == country)
            code = ParseNationCode(row.first);
    }
    return code;
}

// Finds the first row whose code equals zoneCode, given without '+'. "1345" gives the Cayman Is.
// row, "1" gives the Canada row because it comes before the United States row, and "1809" gives
// the Grenada row ahead of Trinidad and Tobago.
NationCodeItem FindNationCodeItem(const QString &zoneCode)
{
    // The code is what stands between "(+" and ")"; names may end in a dot
    // ("Cayman Is.(+1345)").
    static const QRegularExpression codeExpr(QStringLiteral("\\(\\s*\\+\\s*(.*)\\)\\s*"));
    // The translated texts are searched, so a translation that drops the "(+code)" part hides that
    // row from this lookup.
    for (const NationCodeItem &row : GetNationCodeList()) {
        // match searches anywhere in the text, and hasMatch is false for a row without a "(+...)"
        // part.
        const QRegularExpressionMatch match = codeExpr.match(row.first);
        // The capture is trimmed and compared as text, so "+44" or "044" never matches the code
        // "44".
        if (match.hasMatch() && match.captured(1).trimmed() == zoneCode)
            return row;
    }
    // No match gives an empty text and a QVariant holding an empty string rather than an invalid
    // QVariant, so toString() on it yields an empty string.
    return qMakePair(QString(), QVariant(QString()));
}
