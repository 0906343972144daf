/*
 * Fills a combo box with the rows of an SqlDataset, shown in a LookupGrid popup through the grid's
 * title proxy, and uses the value field as the combo's model column. setQuery and refresh reopen
 * the dataset, re-apply the columns and put the previous text back. Every text change ends in
 * announce(), which emits valueChanged once for each distinct value. While the box rearranges
 * itself, Quiet keeps the currentTextChanged handler silent; the net result is then announced
 * once.
 */
#include "LookupBox.h"

#include "LookupGrid.h"
#include "Sql.h"
#include "SqlDataset.h"
#include "WidgetUserPort.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

namespace brindler {

namespace {

// Holds back valueChanged while the box changes itself.
class Quiet {
public:
    // Restores the flag's earlier value rather than false, so a guard nested inside another
    // (setValue called from refresh) leaves the outer one raised.
    explicit Quiet(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~Quiet() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

// setView takes ownership of the parentless grid. The combo's model is the grid's identity proxy,
// so combo row numbers equal dataset row numbers, which fieldValue and valueAt rely on.
LookupBox::LookupBox(QWidget *parent) : QComboBox(parent), m_dataset(new SqlDataset(this)), m_grid(new LookupGrid)
{
    m_grid->setDataset(m_dataset);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setModel(m_grid->model());
    setView(m_grid);
    setInsertPolicy(QComboBox::NoInsert);
    setEditable(true);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // m_quiet only gates this handler; announce() itself still emits whenever the text differs
    // from the last announced one.
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!m_quiet)
            announce();
    });
}

LookupBox::~LookupBox() = default;

void LookupBox::addColumn(const QString &field, int width, const QString &title)
{
    m_columns << ColumnDef{field, width, title};
    // Columns may be added before setQuery: applyColumns does nothing until the dataset is open,
    // and refresh applies them later.
    applyColumns();
}

void LookupBox::setValueField(const QString &field)
{
    m_valueField = field;
    applyColumns();
}

void LookupBox::setPickOnly(bool pickOnly)
{
    const QString keep = value();
    {
        Quiet quiet(m_quiet);
        // Leaving editable mode drops the typed text, so keep is taken first. setValue then
        // reselects its row, or leaves a pick-only box empty when no row holds it.
        setEditable(!pickOnly);
        if (!pickOnly)
            setInsertPolicy(QComboBox::NoInsert);
        applyColumns();
        setValue(keep);
    }
    announce();
}

void LookupBox::setQuery(const QSqlDatabase &db, const QString &sql)
{
    m_dataset->setDatabase(db);
    m_dataset->setSqlText(sql);
    refresh();
}

void LookupBox::setParameter(const QString &name, const QVariant &value)
{
    m_dataset->setParam(name, value);
}

void LookupBox::refresh()
{
    const QString keep = value();
    {
        Quiet quiet(m_quiet);
        m_dataset->close();
        m_dataset->open();
        m_dataset->rowCount(); // the whole list, so every value can be found
        // Columns are applied before setValue, so findText searches the value column of the new
        // rows.
        applyColumns();
        setValue(keep);
    }
    announce();
}

void LookupBox::linkToMaster(LookupBox &master, const QString &parameter)
{
    // Runs as a signal handler, so a failed re-read is shown as an error message instead of being
    // thrown at the master's emitter; the first call at link time is handled the same way.
    auto follow = [this, parameter](const QString &masterValue) {
        setParameter(parameter, masterValue);
        try {
            refresh();
        } catch (const DatabaseError &error) {
            WidgetUserPort(this).message(MessageKind::Error, error.message());
        }
    };
    connect(&master, &LookupBox::valueChanged, this, follow);
    follow(master.value());
}

QString LookupBox::value() const
{
    return currentText();
}

void LookupBox::setValue(const QString &value)
{
    {
        Quiet quiet(m_quiet);
        // For an editable box the text is set after the row, so a value missing from the list
        // stays as typed text while the index is -1.
        setCurrentIndex(rowOf(value));
        if (isEditable())
            setEditText(value);
    }
    announce();
}

QVariant LookupBox::fieldValue(const QString &field) const
{
    const int row = rowOf(value());
    const int column = m_dataset->fieldIndex(field);
    if (row < 0 || column < 0)
        return {};
    return m_dataset->value(row, column);
}

int LookupBox::rowCount() const
{
    return m_dataset->rowCount();
}

QString LookupBox::valueAt(int row) const
{
    return m_dataset->value(row, modelColumn()).toString();
}

int LookupBox::rowOf(const QString &value) const
{
    // An empty value on an empty list gives -1 at once. Otherwise the match is exact and
    // case-sensitive on the model column, so "ab" does not find "AB".
    if (value.isEmpty() && count() == 0)
        return -1;
    return findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void LookupBox::applyColumns()
{
    if (!m_dataset->isOpen())
        return;
    // An unknown value field gives -1: the first column then supplies the value, but no maximum
    // length is set.
    const int column = m_valueField.isEmpty() ? 0 : m_dataset->fieldIndex(m_valueField);
    {
        // Changing the model column changes currentText, so the typed text is restored here
        // without a valueChanged.
        Quiet quiet(m_quiet);
        const QString keep = value();
        setModelColumn(qMax(column, 0));
        if (isEditable())
            setEditText(keep);
    }
    if (m_columns.isEmpty()) {
        QList<ColumnDef> all;
        for (const FieldDef &field : m_dataset->fields())
            all << ColumnDef{field.name, field.displayWidth, field.label()};
        m_grid->setColumns(all);
    } else {
        m_grid->setColumns(m_columns);
    }
    if (isEditable() && column >= 0) {
        // Typing cannot go beyond what the value field holds.
        const int size = m_dataset->fields().value(column).size;
        // A field size of 0 or less falls back to 32767, QLineEdit's default maximum; a size of 6
        // limits typing to six characters.
        lineEdit()->setMaxLength(size > 0 ? size : 32767);
    }
}

void LookupBox::showPopup()
{
    // A column is never narrower than what it shows ("WHOLE..." for a
    // code one letter wider than its set width); the drop-down is as wide
    // as its columns, never narrower than the box.
    m_grid->fitColumnsToContents();
    // Example: frame 1 and shown sections of 48 and 216 pixels give 266; with 20 rows against 12
    // visible items, the vertical scrollbar's width is added.
    int width = 2 * m_grid->frameWidth();
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical) {
        if (!header->isSectionHidden(logical))
            width += header->sectionSize(logical);
    }
    if (m_dataset->rowCount() > maxVisibleItems())
        width += m_grid->verticalScrollBar()->sizeHint().width();
    m_grid->setMinimumWidth(qMax(width, this->width()));
    QComboBox::showPopup();
}

void LookupBox::announce()
{
    const QString now = value();
    // m_lastValue starts empty, so an empty box announces nothing until a value first appears.
    if (now == m_lastValue)
        return;
    m_lastValue = now;
    Q_EMIT valueChanged(now);
}

} // namespace brindler
