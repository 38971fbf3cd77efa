#include "support/TextFit.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <cmath>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Grid.h"

using namespace tolva;

namespace textfit {

namespace {

// What a button shows once its appendix was entered (as SheetBookkeeping marks it).
const QString kEnter = QStringLiteral("Ввести");
const QString kEntered = QStringLiteral("Введено");
QString enteredCaption(const QString& done) { return QStringLiteral("--=") + done + QStringLiteral("=--"); }

int advance(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// The size a text takes in a width (wrapped, or on its own lines).
QSize textSize(const QFont& font, const QString& text, int width, bool wrap) {
    const QRectF r = QFontMetricsF(font).boundingRect(QRectF(0, 0, wrap ? width : 100000, 100000),
                                                     Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0),
                                                     text);
    return {static_cast<int>(std::ceil(r.width())), static_cast<int>(std::ceil(r.height()))};
}

// The text without its access-key marks, as a button or option button draws it.
QString shownText(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

class Check {
public:
    explicit Check(const QWidget& window) : window_(window) {}

    static QString who(const vb::Control& c) {
        return c.Index() < 0 ? c.Name() : QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index());
    }
    void text(const vb::Control& c, const QString& what, const QString& t, int need, int has) {
        text(who(c), what, t, need, has);
    }
    void text(const QString& name, const QString& what, const QString& text, int need, int has) {
        if (need > has)
            cut_ << QStringLiteral("%1 %2 «%3»: needs %4 px, has %5")
                        .arg(window_.objectName(), name, what.isEmpty() ? text : what + QStringLiteral(": ") + text)
                        .arg(need)
                        .arg(has);
    }
    void lines(const vb::Control& c, const QString& t, int need, int has) { lines(who(c), t, need, has); }
    void lines(const QString& name, const QString& text, int need, int has) {
        if (need > has)
            cut_ << QStringLiteral("%1 %2 «%3»: its lines need %4 px high, has %5")
                        .arg(window_.objectName(), name, text)
                        .arg(need)
                        .arg(has);
    }

    // Where a label draws its text, in its own coordinates (the blanks that end it show nothing).
    static QRect textRect(const QLabel& l) {
        QString t = l.text();
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        const QRect room = l.contentsRect();
        const QSize s = textSize(l.font(), t, room.width(), l.wordWrap()).boundedTo(room.size());
        const Qt::Alignment a = QStyle::visualAlignment(l.layoutDirection(), l.alignment());
        if (l.wordWrap() || !(a & Qt::AlignRight)) {
            // Wrapped or left-aligned text starts at the left; the trailing blanks take no room.
            const QRect r = QStyle::alignedRect(l.layoutDirection(), a, s, room);
            return QRect(a & Qt::AlignHCenter ? r.left() : room.left(), r.top(), s.width(), s.height());
        }
        return QStyle::alignedRect(l.layoutDirection(), a, s, room);
    }

    void label(const vb::Control& c, const QLabel& l) {
        label(who(c), l);
        if (!l.text().trimmed().isEmpty()) covered(c, textRect(l));
    }

    // A caption drawn where another control of the same container lies is hidden under
    // it (under another label, where that label draws its own text).
    void covered(const vb::Control& c, const QRect& textInControl) {
        const QWidget* w = c.widget();
        const QRect text = textInControl.translated(w->pos());
        for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == w || other->isHidden()) continue;
            auto* o = dynamic_cast<const vb::Control*>(other);
            if (!o || dynamic_cast<const vb::Frame*>(o) || dynamic_cast<const vb::PictureBox*>(o) ||
                dynamic_cast<const vb::TabControl*>(o) || dynamic_cast<const vb::Line*>(o) ||
                dynamic_cast<const vb::TabPage*>(o))
                continue;
            QRect area = other->geometry();
            if (auto* l = qobject_cast<const QLabel*>(other)) {
                if (l->text().trimmed().isEmpty()) continue;
                area = textRect(*l).translated(other->pos());
            }
            if (text.intersects(area))
                cut_ << QStringLiteral("%1 %2 «%3»: runs under %4")
                            .arg(window_.objectName(), who(c), shownText(c.widget()->property("text").toString()),
                                 who(*o));
        }
    }

    void label(const QString& c, const QLabel& l) {
        const QString t = l.text();
        if (t.trimmed().isEmpty()) return;
        const QRect room = l.contentsRect();
        const QSize s = textSize(l.font(), t, room.width(), l.wordWrap());
        if (l.wordWrap()) {
            // A wrapped caption may not break inside a word wider than the label.
            for (const QString& word : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                text(c, QStringLiteral("word"), word, advance(l.font(), word), room.width());
        } else {
            text(c, {}, t, s.width(), room.width());
        }
        lines(c, t, s.height(), room.height());
    }

    void button(const vb::CommandButton& b) {
        QStyleOptionButton opt;
        opt.initFrom(&b);
        opt.features = b.autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        if (b.isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
        const QRect room = b.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
        // Two pixels clear of the frame on either side.
        const int has = room.width() - 2 * 2;
        const QString t = shownText(b.Caption());
        if (!t.trimmed().isEmpty()) text(b, {}, t, advance(b.font(), t), has);
        // An entry button (its tag keeps its caption while nothing is entered) shows
        // the entered mark in bold: its tag's, and the sheets' "Введено".
        const QString tag = b.Tag();
        const bool entry = !tag.isEmpty() && (tag == b.Caption() || b.Caption().startsWith(QStringLiteral("--=")));
        if (!entry) return;
        QFont bold = b.font();
        bold.setBold(true);
        bold.setUnderline(false);
        for (const QString& done : {tag == kEnter ? kEntered : tag, kEntered}) {
            const QString marked = enteredCaption(done);
            text(b, QStringLiteral("entered"), marked, advance(bold, marked), has);
        }
    }

    template <class B>
    void indicated(const vb::Control& c, const B& b, QStyle::SubElement contents, QStyle::PixelMetric indicator,
                   QStyle::PixelMetric spacing) {
        if (auto* wrap = b.template findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            label(c, *wrap);
            return;
        }
        const QString t = shownText(b.text());
        if (t.trimmed().isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(&b);
        opt.text = b.text();
        QRect room = b.style()->subElementRect(contents, &opt, &b);
        if (room.width() <= 0)
            room = QRect(0, 0,
                         b.width() - b.style()->pixelMetric(indicator, &opt, &b) -
                             b.style()->pixelMetric(spacing, &opt, &b),
                         b.height());
        // The style draws the caption two pixels in from its contents.
        text(c, {}, t, advance(b.font(), t) + 2, std::min(room.width(), b.width() - room.left()));
        covered(c, QRect(room.left(), 0, advance(b.font(), t) + 2, b.height()));
        lines(c, t, QFontMetricsF(b.font()).height() > b.height() ? b.height() + 1 : 0, b.height());
    }

    // The room for text in a one-line box: inside its frame and the line edit's own
    // margins of two pixels.
    int boxRoom(const QLineEdit& e) {
        QStyleOptionFrame opt;
        opt.initFrom(&e);
        opt.rect = e.rect();
        opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
        const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
        const QMargins m = e.textMargins();
        return r.width() - m.left() - m.right() - 2 * 2;
    }

    void box(const vb::TextBox& t) {
        if (t.MultiLine()) return;  // wraps and scrolls
        const int room = boxRoom(t);
        const QString shown = t.Text();
        if (!shown.isEmpty()) text(t, {}, shown, advance(t.font(), shown), room);
        if (t.MaxLength() > 0 && t.MaxLength() <= kLongestCode) {
            const QString digits(t.MaxLength(), QLatin1Char('0'));
            text(t, QStringLiteral("%1 digits").arg(t.MaxLength()), digits, advance(t.font(), digits), room);
        }
        lines(t, shown, static_cast<int>(std::ceil(QFontMetricsF(t.font()).height())), t.height() - 4);
    }

    // The chosen text. The lists hold reference data, official names of up to two
    // hundred characters that only the open list shows whole.
    void combo(const vb::ComboBox& c) {
        const QString shown = c.currentText();
        if (shown.isEmpty()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(&c);
        opt.editable = c.isEditable();
        const QRect r = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c);
        text(c, {}, shown, advance(c.font(), shown), r.width() - 2);
    }

    void date(const vb::DatePicker& d) {
        const int need = d.minimumSizeHint().width();
        text(d, QStringLiteral("date"), d.displayFormat(), need, d.width());
    }

    void frame(const vb::Frame& f) {
        if (f.BorderStyle() == 0 || f.title().isEmpty()) return;
        // The caption stands in the border, a little in from either edge.
        text(f, {}, f.title(), advance(f.font(), shownText(f.title())) + 2 * 8, f.width());
    }

    void tabs(const vb::TabControl& t) {
        const QTabBar* bar = t.tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            const QString caption = shownText(bar->tabText(i));
            text(t, QStringLiteral("tab"), caption, advance(bar->font(), caption), bar->tabRect(i).width());
        }
        text(t, QStringLiteral("tabs"), QString::number(bar->count()), bar->sizeHint().width(), t.width());
    }

    void header(const vb::Control& c, const QHeaderView& h) {
        if (h.isHidden() || !h.model()) return;
        const int margin = h.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &h);
        for (int s = 0; s < h.count(); ++s) {
            if (h.isSectionHidden(s) || h.sectionSize(s) == 0) continue;
            const QString caption = h.model()->headerData(s, h.orientation(), Qt::DisplayRole).toString();
            if (caption.trimmed().isEmpty()) continue;
            QFont f = h.font();
            const QVariant hf = h.model()->headerData(s, h.orientation(), Qt::FontRole);
            if (hf.canConvert<QFont>()) f = hf.value<QFont>();
            text(c, QStringLiteral("column %1").arg(s), caption, advance(f, caption) + 2 * margin, h.sectionSize(s));
        }
    }

    void control(const vb::Control& c) {
        const QWidget* w = c.widget();
        if (auto* l = dynamic_cast<const vb::Label*>(&c)) return label(c, *l);
        if (auto* b = dynamic_cast<const vb::CommandButton*>(&c)) return button(*b);
        if (auto* o = dynamic_cast<const vb::OptionButton*>(&c))
            return indicated(c, *o, QStyle::SE_RadioButtonContents, QStyle::PM_ExclusiveIndicatorWidth,
                             QStyle::PM_RadioButtonLabelSpacing);
        if (auto* k = dynamic_cast<const vb::CheckBox*>(&c))
            return indicated(c, *k, QStyle::SE_CheckBoxContents, QStyle::PM_IndicatorWidth,
                             QStyle::PM_CheckBoxLabelSpacing);
        if (auto* t = dynamic_cast<const vb::TextBox*>(&c)) return box(*t);
        if (auto* k = dynamic_cast<const vb::ComboBox*>(&c)) return combo(*k);
        if (auto* d = dynamic_cast<const vb::DatePicker*>(&c)) return date(*d);
        if (auto* f = dynamic_cast<const vb::Frame*>(&c)) return frame(*f);
        if (auto* t = dynamic_cast<const vb::TabControl*>(&c)) return tabs(*t);
        if (auto* v = dynamic_cast<const QAbstractItemView*>(w))
            for (const QHeaderView* h : v->findChildren<QHeaderView*>())
                if (h->orientation() == Qt::Horizontal) header(c, *h);
    }

    // Shown unless it, or a frame or box it stands in, is hidden; the pages of a tab
    // control are shown one at a time, and every one counts.
    bool shown(const vb::Control& c) const {
        if (!c.Visible()) return false;
        for (const QWidget* p = c.widget()->parentWidget(); p && p != &window_; p = p->parentWidget()) {
            if (dynamic_cast<const vb::TabPage*>(p)) continue;
            if (p->isHidden()) return false;
        }
        return true;
    }

    // Shown unless it or a widget it stands in is hidden (tab pages aside).
    bool shownWidget(const QWidget& w) const {
        for (const QWidget* p = &w; p && p != &window_; p = p->parentWidget()) {
            if (dynamic_cast<const vb::TabPage*>(p)) continue;
            if (p->isHidden()) return false;
        }
        return true;
    }

    QStringList run() {
        // The window's controls, and what it made itself outside its design table (a
        // grid, the captions of a window laid out by Qt).
        for (const QWidget* w : window_.findChildren<QWidget*>()) {
            if (dynamic_cast<const vb::TabPage*>(w)) continue;
            if (auto* c = dynamic_cast<const vb::Control*>(w)) {
                if (shown(*c)) control(*c);
                continue;
            }
            auto* l = qobject_cast<const QLabel*>(w);
            if (!l || !shownWidget(*l)) continue;
            if (dynamic_cast<const vb::Control*>(l->parentWidget())) {
                // An option button's wrapped caption is the button's; a grid's caption bar is the grid's.
                if (!dynamic_cast<const vb::DataGrid*>(l->parentWidget())) continue;
                label(who(*dynamic_cast<const vb::Control*>(l->parentWidget())) + QStringLiteral(" caption"), *l);
                continue;
            }
            label(l->objectName().isEmpty() ? QStringLiteral("QLabel") : l->objectName(), *l);
        }
        return cut_;
    }

private:
    const QWidget& window_;
    QStringList cut_;
};

}  // namespace

QStringList CutTexts(const QWidget& window) { return Check(window).run(); }

}  // namespace textfit
