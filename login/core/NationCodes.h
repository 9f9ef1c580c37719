#pragma once
// The built-in list of country calling codes shown by the account forms.
//
// A row is (display text, country key): the display text is the country name
// followed by "(+code)" (translated in the "DialogLoginPage" context), the key
// is the untranslated name the system locale's country is matched with.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

typedef QPair<QString, QVariant> NationCodeItem;
typedef QList<NationCodeItem> NationCodeList;

// The 200 rows, in display order.
NationCodeList GetNationCodeList();
// Calling code of a display text ("Angola(+244)" -> 244); 0 when there is none.
int ParseNationCode(const QString &item);
// Country name of the default locale, as the locale support spells it.
QString GetSystemCountryName();
// Calling code of the row whose key is country (the last such row); -1 when none.
int GetNationCodeByCountry(const QString &country);
// First row whose calling code is zoneCode (digits, no "+"); an empty text and
// an empty-text key when none.
NationCodeItem FindNationCodeItem(const QString &zoneCode);
