#pragma once
// The end-user designer: the list of a layout's elements with their
// visible flags, the position, size, text and font of the chosen element,
// a live preview of the page, the grid of a label sheet, and saving back
// to the layout file. The
// data stay what the caller gave; there is nothing to edit about them.
// The preview lays out only the page it shows, so that it keeps up with
// typing on a report of tens of thousands of rows.

#include "Report.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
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
    // The label sheet's boxes; null for a layout that is not a label sheet.
    QGroupBox *labelSheetBox() const { return m_sheet; }
    QImage previewImage() const { return m_previewImage; }
    // The page the preview shows (1-based), as laid out, and the number of
    // pages of the report.
    int shownPageNumber() const;
    const RenderedPage &shownPage() const { return m_shown; }
    int pageCount() const { return m_pageCount; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    void fillList();
    void showSelected();
    void editSelected();
    void visibleToggled(int row, int column);
    QGroupBox *makeLabelSheetBox();
    void editLabelSheet();
    // Lays out the shown page again (after an edit or a change of page),
    // then paints it.
    void refreshPreview();
    // Paints the shown page as wide as the preview area.
    void paintPreview();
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
    RenderedPage m_shown;
    int m_pageCount = 1;
    QPushButton *m_save;
    QGroupBox *m_sheet = nullptr;
    QSpinBox *m_columns = nullptr, *m_rows = nullptr;
    QDoubleSpinBox *m_labelWidth = nullptr, *m_labelHeight = nullptr, *m_gapX = nullptr, *m_gapY = nullptr;
};

} // namespace brindler::report
