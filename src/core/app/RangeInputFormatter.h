#pragma once

#include <QString>

// The last input rule of a numeric field: an edit that leaves a number above the maximum is
// refused (the field keeps its previous text). Empty text, and text that is no number, pass.
class RangeInputFormatter {
public:
    explicit RangeInputFormatter(double maximum) : m_maximum(maximum) {}

    double maximum() const { return m_maximum; }
    QString format(const QString& previous, const QString& proposed) const;

private:
    double m_maximum;
};
