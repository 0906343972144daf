#pragma once
// A number entry box that shows its value through a display picture
// ("0.00", "#,##0.00") and takes as many decimals as the picture's
// settings allow: the value inputs of the Price Presetting window.

#include <QDoubleSpinBox>

namespace brindler {

class PricePresetNumberEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit PricePresetNumberEdit(QWidget *parent = nullptr);

    void setPicture(const QString &picture, int decimals);
    QString picture() const { return m_picture; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;

private:
    QString m_picture = QStringLiteral("0.00");
};

} // namespace brindler
