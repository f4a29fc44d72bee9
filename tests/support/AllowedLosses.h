// What a drawing may lose or change on its way through a file, and why: what a version of the format has no field
// for, and what it converts. Nothing else may differ between a drawing and its copy; the README's list of what is not
// kept says the same.
#pragma once

#include "support/DrawingDescription.h"

#include <span>
#include <string_view>
#include <vector>

enum class Loss {
    kLost,      // The property takes another value, or the object is missing from the copy.
    kNear,      // The doubles of the property are converted, and come back within the tolerance; a coordinate that is
                // no number spreads to the others of its point.
    kReplaced,  // The object comes back as one of another class, with its own properties and parts.
    kAdded,     // The copy has an object of this class that the drawing did not have.
    kUnlinked,  // A reference of the property to an object at one of the places comes back as none.
    kConverted, // The property comes back as the conversion gives it from the drawing's value.
};

struct AllowedLoss {
    unsigned versions;     // Of kIn9, kIn11 and kIn14.
    const char* className; // As the platform names it; "*" for any.
    const char* property;  // "" for the object itself; else a pattern of the shell, with @(one|other).
    Loss loss;
    double tolerance; // Relative, of kNear.
    const char* reason;
    const char* where = "*"; // The places, as a pattern of the shell; with a leading '!', the others. For kUnlinked,
                             // those of the objects referred to.
    DescribedObject::Values (*conversion)(DescribedObject::Values) = nullptr; // Of kConverted.
    // Where only some objects of the class and place lose it: those of the drawing for which this holds. Of kAdded,
    // the objects of the copy.
    bool (*isFor)(const DescribedObject& object) = nullptr;
    // Of kConverted, where the conversion needs more than the property: the value as it comes back, computed from the
    // object of the drawing, its place and the drawing.
    DescribedObject::Values (*convertedFrom)(const DescribedObject& object, std::string_view place,
                                             const DrawingDescription& drawing) = nullptr;
    // The same as isFor, where it takes more than the object: its place and the drawing that holds it.
    bool (*isForIn)(const DescribedObject& object, std::string_view place, const DrawingDescription& drawing) = nullptr;
    // Of kConverted, where the conversion of any property needs the drawing: the value as it comes back.
    DescribedObject::Values (*convertedIn)(DescribedObject::Values value, const DrawingDescription& drawing) = nullptr;
};

constexpr unsigned kIn9 = 1, kIn11 = 2, kIn14 = 4, kBefore14 = kIn9 | kIn11, kInAll = kBefore14 | kIn14;

std::span<const AllowedLoss> AllowedLosses();
// Those of them that every version has on reading, whatever wrote the file: for a file spelled out by hand, which holds
// only what its version has a place for.
std::span<const AllowedLoss> LossesOfReading();
// The entries of the table that allow this loss of an object's property in one of the versions, in the table's order.
// The drawing is the one that holds the object.
std::vector<const AllowedLoss*> FindAllowedLosses(std::span<const AllowedLoss> table, std::span<const int> versions,
                                                  std::string_view place, const DescribedObject& object,
                                                  std::string_view property, Loss loss,
                                                  const DrawingDescription& drawing);
// The first of them; null where there is none.
const AllowedLoss* FindAllowedLoss(std::span<const AllowedLoss> table, std::span<const int> versions,
                                   std::string_view place, const DescribedObject& object, std::string_view property,
                                   Loss loss, const DrawingDescription& drawing);
// The value that the entry gives for the property of the object, which stands at the place in the drawing.
DescribedObject::Values Converted(const AllowedLoss& allowed, const DescribedObject& object, std::string_view place,
                                  const DrawingDescription& drawing, const DescribedObject::Values& value);
