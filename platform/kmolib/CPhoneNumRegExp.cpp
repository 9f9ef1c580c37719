/*
 * Attaches a validator, owned by the edit, that accepts zero to twenty digits.
 */
#include "CPhoneNumRegExp.h"

#include <QRegularExpressionValidator>

CPhoneNumRegExp::CPhoneNumRegExp(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,20}")), this));
}
