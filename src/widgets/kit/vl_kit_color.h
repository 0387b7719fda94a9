#pragma once

#include <QColor>

#include <variant>

// The ten names of the palette (Part of the kit's look); a view given one of them draws in the
// colour of the current look and follows every switch of the look.
enum class VLPaletteRole { lightGreen, backgroud, black, blue, grey, yellow, red, midGrey, lightGrey, darkGreen };

// A colour given to a kit view: either fixed, or a palette name resolved whenever the view draws.
class VLKitColor {
public:
    VLKitColor(const QColor &color) : m_value(color) {}            // NOLINT: implicit on purpose
    VLKitColor(Qt::GlobalColor color) : m_value(QColor(color)) {}  // NOLINT
    VLKitColor(VLPaletteRole role) : m_value(role) {}              // NOLINT

    QColor resolve() const;
    bool isPaletteRole() const { return std::holds_alternative<VLPaletteRole>(m_value); }

    friend bool operator==(const VLKitColor &a, const VLKitColor &b) { return a.m_value == b.m_value; }

private:
    std::variant<QColor, VLPaletteRole> m_value;
};
