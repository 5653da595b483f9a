/*
 * Shared form helpers for the hand-built pages.
 */
#include "dialogs/DialogForm.h"

#include "app/Globals.h"

namespace DialogForm {

void setUpPage(QWidget *page, const char *name, int width, int height, const QString &styleSheet)
{
    page->setObjectName(QLatin1String(name));
    page->setFixedSize(width, height);
    // Without WA_StyledBackground a plain QWidget ignores the background-color of its own style
    // sheet rule.
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet(styleSheet);
}

QString checkBoxIndicatorRules(const char *pageName)
{
    // The child combinator limits the rules to check boxes directly under the page. For
    // "CHECKUPDATA" the selector is " QWidget#CHECKUPDATA > QCheckBox".
    const QString checkBoxes = QStringLiteral(" QWidget#%1 > QCheckBox").arg(QLatin1String(pageName));
    return checkBoxes + QStringLiteral("::indicator{width: 11px; height: 11px; border-radius: 2px;"
                                       " background-color: rgb(216, 216, 216);}")
           + checkBoxes + QStringLiteral("::indicator:checked{background-color: rgb(0, 161, 214);"
                                         " image: url(:/images/确定.png);}");
}

QString text(const char *chinese, const char *english)
{
    // Both literals are read as UTF-8, so the Chinese text must be UTF-8 encoded in the source.
    return QString::fromUtf8(gSystemSetting.isChinese() ? chinese : english);
}

} // namespace DialogForm
