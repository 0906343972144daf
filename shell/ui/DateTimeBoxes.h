#pragma once
// Date and time boxes the keyboard can fill. A click selects the part of
// the date or time under the pointer, so typed digits replace it and move
// on to the next part when it is full (a separator moves on as well); Tab
// leaves the box for the next control rather than stepping through its
// parts. Dates show a four-digit year, so that "13/12/2026" typed in full
// is 2026 and not 2020.

#include <QDateEdit>
#include <QKeyEvent>
#include <QTimeEdit>

namespace brindler {

// Typing "13/12": after "13" a box moves on to the month by itself, so the
// "/" typed next must not move it on a second time.
class SectionTyping {
public:
    // Whether the key is a separator right after such a move (then it is
    // dropped).
    bool swallows(const QKeyEvent &event);
    // After a key has been handled: whether it moved the box on by itself.
    void handled(const QKeyEvent &event, int sectionBefore, int sectionAfter);

private:
    bool m_movedOn = false;
};

// The locale's short date format with two-digit days and months and a
// four-digit year ("M/d/yy" becomes "MM/dd/yyyy"); "dd/MM/yyyy" where the
// locale names the month.
QString typeableDateFormat(const QString &localeFormat);

// What the two boxes share: typed separators and Tab.
template <typename Edit>
class TypeableBox : public Edit {
public:
    using Edit::Edit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_typing.swallows(*event)) {
            event->accept();
            return;
        }
        const int before = this->currentSectionIndex();
        Edit::keyPressEvent(event);
        m_typing.handled(*event, before, this->currentSectionIndex());
    }
    // Tab leaves the box instead of stepping to its next part.
    bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }

private:
    SectionTyping m_typing;
};

class DateBox : public TypeableBox<QDateEdit> {
public:
    // An empty format takes the locale's short format, made typeable.
    explicit DateBox(QWidget *parent = nullptr, const QString &format = {});
};

class TimeBox : public TypeableBox<QTimeEdit> {
public:
    explicit TimeBox(QWidget *parent = nullptr, const QString &format = QStringLiteral("HH:mm"));
};

} // namespace brindler
