#include "widgets/text/vl_auto_size_text.h"

#include <QCache>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The kit's styles are sized in pixels; other fonts keep their points.
bool pixelSized(const QFont &font)
{
    return font.pixelSize() > 0;
}

qreal sizeOf(const QFont &font)
{
    return pixelSized(font) ? qreal(font.pixelSize()) : font.pointSizeF();
}

QFont resized(const QFont &font, qreal size)
{
    QFont copy(font);
    if (pixelSized(font))
        copy.setPixelSize(std::max(1, int(std::floor(size + 1e-6))));
    else
        copy.setPointSizeF(size);
    return copy;
}

// What decides a fit: the same text in the same font and box fits the same way. The numbers come
// first, so most keys that differ are told apart before their texts and fonts are compared.
struct FitKey {
    QSize box;
    int maxLines;
    bool cutLongWords;
    qreal minSize;
    qreal step;
    QString text;
    QFont font;

    bool operator==(const FitKey &) const = default;
};

size_t qHash(const FitKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.box.width(), key.box.height(), key.maxLines, key.cutLongWords, key.minSize,
                      key.step);
}

} // namespace

VLAutoSizeText::VLAutoSizeText(QWidget *parent)
    : VLAutoSizeText(QString(), parent)
{
}

VLAutoSizeText::VLAutoSizeText(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_font(font())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void VLAutoSizeText::setText(const QString &text)
{
    m_text = text;
    invalidateFit();
}

void VLAutoSizeText::setTextFont(const QFont &font)
{
    m_font = font;
    invalidateFit();
}

void VLAutoSizeText::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void VLAutoSizeText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void VLAutoSizeText::setMaxLines(int lines)
{
    m_maxLines = std::max(0, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    invalidateFit();
}

void VLAutoSizeText::setCutLongWords(bool cut)
{
    m_cutLongWords = cut;
    invalidateFit();
}

void VLAutoSizeText::setMinFontSize(qreal size)
{
    m_minSize = std::max<qreal>(1.0, size);
    invalidateFit();
}

void VLAutoSizeText::setStepGranularity(qreal step)
{
    m_step = std::max<qreal>(0.25, step);
    invalidateFit();
}

void VLAutoSizeText::invalidateFit()
{
    m_fitValid = false;
    m_natural.reset();
    updateGeometry();
    update();
}

qreal VLAutoSizeText::effectiveFontSize() const
{
    if (!m_fitValid) {
        // A search shows its results in new tiles at each keystroke, mostly the names the last
        // one showed: each fit tried its sizes and shaped the text at each of them again. Kept
        // on the window's thread only, where text is laid out.
        static QCache<FitKey, Fit> fits(1024);
        const FitKey key{contentsRect().size(), m_maxLines, m_cutLongWords, m_minSize, m_step, m_text, m_font};
        if (const Fit *known = fits.object(key)) {
            m_fit = *known;
        } else {
            m_fit = compute(key.box);
            fits.insert(key, new Fit(m_fit));
        }
        m_fitValid = true;
        m_drawn.clear();
    }
    return m_fit.size;
}

bool VLAutoSizeText::isElided() const
{
    effectiveFontSize();
    return m_fit.elided;
}

QStringList VLAutoSizeText::shownLines() const
{
    effectiveFontSize();
    return m_fit.lines;
}

QSize VLAutoSizeText::sizeHint() const
{
    if (!m_natural) {
        const QFontMetricsF metrics(m_font);
        m_natural = QSizeF(std::min<qreal>(metrics.size(0, m_text).width(), 300.0), metrics.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(int(std::ceil(m_natural->width())) + margins.left() + margins.right(),
                 int(std::ceil(m_natural->height())) + margins.top() + margins.bottom());
}

QSize VLAutoSizeText::minimumSizeHint() const
{
    return QSize(0, 0);
}

bool VLAutoSizeText::hasHeightForWidth() const
{
    return m_maxLines > 1;
}

int VLAutoSizeText::heightForWidth(int width) const
{
    const QFontMetricsF metrics(m_font);
    const QMargins margins = contentsMargins();
    const int room = width - margins.left() - margins.right();
    if (room <= 0)
        return int(std::ceil(metrics.height())) + margins.top() + margins.bottom();
    qsizetype lines = wrap(m_font, room).size();
    if (m_maxLines > 0)
        lines = std::min<qsizetype>(lines, m_maxLines);
    return int(std::ceil(std::max<qsizetype>(1, lines) * metrics.lineSpacing())) + margins.top() + margins.bottom();
}

void VLAutoSizeText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_fitValid = false;
}

QStringList VLAutoSizeText::wrap(const QFont &font, int width) const
{
    // Greedy word wrap. A word longer than a line needs breaking anyway: it goes on on the line
    // being filled and is broken by characters where that line is full; or, where long words are
    // cut, it stays whole on a line of its own, wider than the box, for the fit to cut.
    const QFontMetricsF metrics(font);
    // Most texts (a tile's name) fit on their line whole: shaped once, not once per word. The greedy
    // wrap would give the same single line (a leading space it drops, so such a text takes the long way).
    if (!m_text.contains(QLatin1Char('\n')) && !m_text.startsWith(QLatin1Char(' '))
        && metrics.horizontalAdvance(m_text) <= width)
        return QStringList{m_text};
    QStringList lines;
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        QString line;
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        for (const QString &word : words) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (metrics.horizontalAdvance(candidate) <= width || line.isEmpty()
                || (!m_cutLongWords && metrics.horizontalAdvance(word) > width)) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
            if (m_cutLongWords)
                continue;
            while (metrics.horizontalAdvance(line) > width && line.size() > 1) {
                int cutAt = int(line.size()) - 1;
                while (cutAt > 1 && metrics.horizontalAdvance(line.left(cutAt)) > width)
                    --cutAt;
                lines << line.left(cutAt);
                line = line.mid(cutAt);
                // Broken just before the long word: it starts the next line.
                if (line.startsWith(QLatin1Char(' ')))
                    line.remove(0, 1);
            }
        }
        lines << line;
    }
    return lines;
}

QString VLAutoSizeText::textAfter(const QStringList &lines) const
{
    // The lines are pieces of the text in order, without the spaces and line ends they were
    // broken at (a word broken by characters loses nothing).
    qsizetype at = 0;
    for (const QString &line : lines) {
        at = m_text.indexOf(line, at) + line.size();
        while (at < m_text.size() && (m_text.at(at) == QLatin1Char(' ') || m_text.at(at) == QLatin1Char('\n')))
            ++at;
    }
    return m_text.mid(at).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

VLAutoSizeText::Fit VLAutoSizeText::compute(const QSize &box) const
{
    Fit fit;
    const qreal start = sizeOf(m_font) > 0 ? sizeOf(m_font) : 14.0;
    const qreal minimum = std::min(start, m_minSize);
    if (box.width() <= 0 || box.height() <= 0) {
        fit.size = start;
        fit.lines = QStringList{m_text};
        return fit;
    }
    for (qreal size = start; size >= minimum - 1e-6; size -= m_step) {
        const QFont font = resized(m_font, size);
        const QFontMetricsF metrics(font);
        const QStringList lines = wrap(font, box.width());
        const bool linesOk = (m_maxLines == 0 || lines.size() <= m_maxLines)
            && (!m_cutLongWords || std::all_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
                   return metrics.horizontalAdvance(line) <= box.width();
               }));
        if (linesOk && lines.size() * metrics.lineSpacing() <= box.height() + 0.5) {
            fit.size = size;
            fit.lines = lines;
            return fit;
        }
    }
    // At the smallest size: keep the lines that fit, the last of them running on with the rest of
    // the text and ending in an ellipsis where the line is full.
    const QFont font = resized(m_font, minimum);
    const QFontMetricsF metrics(font);
    QStringList lines = wrap(font, box.width());
    int keep = std::max(1, int(std::floor((box.height() + 0.5) / metrics.lineSpacing())));
    if (m_maxLines > 0)
        keep = std::min(keep, m_maxLines);
    if (lines.size() > keep) {
        lines = lines.mid(0, keep - 1);
        lines << metrics.elidedText(textAfter(lines), Qt::ElideRight, box.width());
        fit.elided = true;
    }
    // A word cut where its line ends (only a word wider than a line stands past its end).
    for (QString &line : lines) {
        if (m_cutLongWords && metrics.horizontalAdvance(line) > box.width()) {
            line = metrics.elidedText(line, Qt::ElideRight, box.width());
            fit.elided = true;
        }
    }
    fit.size = minimum;
    fit.lines = lines;
    return fit;
}

void VLAutoSizeText::paintEvent(QPaintEvent *)
{
    effectiveFontSize();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = resized(m_font, m_fit.size);
    painter.setFont(font);
    painter.setPen(m_color);
    const QFontMetricsF metrics(font);
    const qreal total = m_fit.lines.size() * metrics.lineSpacing();
    const QRect box = contentsRect();
    qreal y = box.top();
    if (m_alignment & Qt::AlignVCenter)
        y += (box.height() - total) / 2.0;
    else if (m_alignment & Qt::AlignBottom)
        y += box.height() - total;
    if (m_drawn.size() != m_fit.lines.size()) {
        m_drawn.clear();
        for (const QString &line : std::as_const(m_fit.lines)) {
            QStaticText text(line);
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
            m_drawn << text;
        }
    }
    // Each line centred in its line's height, placed across as the alignment says.
    const qreal lineHeight = metrics.ascent() + metrics.descent();
    for (const QStaticText &line : std::as_const(m_drawn)) {
        const qreal width = line.size().width();
        qreal x = box.left();
        if (m_alignment & Qt::AlignHCenter)
            x += (box.width() - width) / 2.0;
        else if (m_alignment & Qt::AlignRight)
            x += box.width() - width;
        painter.drawStaticText(QPointF(x, y + (metrics.lineSpacing() - lineHeight) / 2.0), line);
        y += metrics.lineSpacing();
    }
}
