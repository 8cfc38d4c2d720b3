#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"

#include <string>
#include <vector>

namespace engine {

/// Reads the screen-space UI the way the renderer draws it (canvases by sorting order, each tree
/// depth first, faded by its canvas groups) and reports what a player could not read or use: a
/// control or text overlapping another, anything off the screen, text spilling out of its box, text
/// below a contrast ratio against what is drawn behind it, and a chosen option that differs from
/// the others by no more than its text's shade.
///
/// The scene behind the UI is taken at its worst: any grey from black to white. Sprites count with
/// their own texels, tinted by the image colour, so a panel shows through where its picture is
/// transparent. Widgets covered all over by a later image at least `coverAlpha` opaque are hidden
/// and take part in no check; a text or control such an image covers only in part is cut off.
class UiAudit {
public:
    /// One problem, worded for the log of a failing test.
    struct Finding {
        enum class Kind { Overlap, OffScreen, TextFit, Contrast, Selection, CoveredInPart };
        Kind kind = Kind::Overlap;
        /// Hierarchy paths of the widgets concerned, the first one the widget at fault.
        std::string subject;
        std::string detail;
    };

    /// A row of choices of which `selected` is the one in force.
    struct Choice {
        std::vector<Ref<Button>> options;
        int selected = 0;
    };

    struct Limits {
        /// Contrast ratio (WCAG) every text keeps against its background.
        float minContrast = 4.5f;
        /// Contrast ratio between the faces of the chosen option and of each other option.
        float minSelectionContrast = 2.0f;
        /// An image at least this opaque hides what lies wholly under it.
        float coverAlpha = 0.9f;
        /// Screen pixels a rectangle may reach past an edge or into a neighbour, for rounding.
        float tolerance = 1.0f;
    };

    /// Every problem on the screen as it stands now; `choices` are the option rows to check.
    static std::vector<Finding> Check(const std::vector<Choice>& choices, const Limits& limits);
    /// The same within the default limits.
    static std::vector<Finding> Check(const std::vector<Choice>& choices = {});
    /// WCAG contrast ratio of two opaque sRGB colours, 1 to 21.
    static float ContrastRatio(const Color& a, const Color& b);
    /// WCAG relative luminance of an opaque sRGB colour, 0 to 1.
    static float Luminance(const Color& color);
    /// "Kind: subject: detail", one line.
    static std::string Describe(const Finding& finding);
};

} // namespace engine
