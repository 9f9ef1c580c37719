#pragma once
// A line edit for phone numbers: digits only, at most 20 of them.
#include "kmolib_global.h"
#include <QLineEdit>

class KMOLIB_EXPORT CPhoneNumRegExp : public QLineEdit
{
    Q_OBJECT
public:
    explicit CPhoneNumRegExp(QWidget *parent = nullptr);
};
