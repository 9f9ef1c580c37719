#pragma once
// Two small checks of entered texts.
#include <QString>

// True when every character of text's Latin-1 form is '0'..'9' (an empty text
// is true; a character outside Latin-1 makes it false).
bool IsDigitsOnly(const QString &text);
// True when text contains at least one of characters.
bool ContainsAnyOf(const QString &text, const QString &characters, bool caseSensitive);
