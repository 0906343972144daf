#pragma once
// The end-user designer: the list of a layout's elements with their
// visible flags, the position, size, text and font of the chosen element,
// a live preview of the page, and saving back to the layout file. The
// data stay what the caller gave; there is nothing to edit about them.

#include "Report.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;

namespace brindler::report {

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(const Report &report, const QString &layoutPath, QWidget *parent = nullptr);

    const ReportLayout &layout() const { return m_report.layout(); }
    bool saved() const { return m_saved; }
    bool modified() const { return m_modified; }

    // Writes the layout file; false (after a message) when it failed.
    bool save();

    // For tests and the list: the element shown in the editor.
    void selectElement(const QString &name);
    QTableWidget *elementList() const { return m_list; }
    QImage previewImage() const { return m_previewImage; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void fillList();
    void showSelected();
    void editSelected();
    void visibleToggled(int row, int column);
    void refreshPreview();
    bool askToSave();
    Element *selected();

    Report m_report;
    QString m_layoutPath;
    QStringList m_names;  // list row -> element name
    bool m_saved = false;
    bool m_modified = false;
    bool m_filling = false;

    QTableWidget *m_list;
    QLineEdit *m_text;
    QDoubleSpinBox *m_x, *m_y, *m_width, *m_height, *m_fontSize;
    QCheckBox *m_bold;
    QComboBox *m_align;
    QSpinBox *m_page;
    QLabel *m_data;
    QLabel *m_preview;
    QScrollArea *m_scroll;
    QImage m_previewImage;
    QPushButton *m_save;
};

} // namespace brindler::report
