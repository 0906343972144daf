#include "DateTimeBoxes.h"

#include <QLocale>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>

namespace brindler {

namespace {

// A click in the box's text selects the part under the pointer whole, as
// Tab would select it, so typed digits replace it. The click reaches the
// box's line edit, which places the cursor; the selection follows once the
// click is through.
class SectionClickSelector : public QObject {
public:
    explicit SectionClickSelector(QDateTimeEdit &box) : QObject(&box), m_box(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            QMetaObject::invokeMethod(
                this, [this] { m_box.setSelectedSection(m_box.currentSection()); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QDateTimeEdit &m_box;
};

void selectSectionOnClick(QDateTimeEdit &box)
{
    if (QLineEdit *edit = box.findChild<QLineEdit *>())
        edit->installEventFilter(new SectionClickSelector(box));
}

bool isSeparator(const QKeyEvent &event)
{
    const QString text = event.text();
    return text.size() == 1 && text.at(0).isPrint() && !text.at(0).isLetterOrNumber();
}

} // namespace

bool SectionTyping::swallows(const QKeyEvent &event)
{
    const bool swallow = m_movedOn && isSeparator(event);
    m_movedOn = false;
    return swallow;
}

void SectionTyping::handled(const QKeyEvent &event, int sectionBefore, int sectionAfter)
{
    const QString text = event.text();
    m_movedOn = text.size() == 1 && text.at(0).isDigit() && sectionAfter != sectionBefore;
}

QString typeableDateFormat(const QString &localeFormat)
{
    // A month by name cannot be typed as digits: such locales get the
    // numeric day, month and year.
    if (localeFormat.contains(QLatin1String("MMM")))
        return QStringLiteral("dd/MM/yyyy");
    QString format = localeFormat;
    static const QRegularExpression year(QStringLiteral("y+"));
    static const QRegularExpression month(QStringLiteral("(?<!M)M(?!M)"));
    static const QRegularExpression day(QStringLiteral("(?<!d)d(?!d)"));
    format.replace(year, QStringLiteral("yyyy"));
    format.replace(month, QStringLiteral("MM"));
    format.replace(day, QStringLiteral("dd"));
    return format;
}

DateBox::DateBox(QWidget *parent, const QString &format) : TypeableBox(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(format.isEmpty() ? typeableDateFormat(QLocale().dateFormat(QLocale::ShortFormat)) : format);
    selectSectionOnClick(*this);
}

TimeBox::TimeBox(QWidget *parent, const QString &format) : TypeableBox(parent)
{
    setDisplayFormat(format);
    selectSectionOnClick(*this);
}

} // namespace brindler
