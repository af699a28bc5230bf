// BlendRecordEditor: the one way the dialog changes the plug-in's record and
// its picture choices. An edit changes the record, then asks once for what
// shows the record to be refreshed (the dialog's preview).
//
// Whether the picture must be prepared again is the prepared picture's own
// affair: it compares the path, source kind, strength and contrast it was
// made from. The editor marks it changed only where that comparison cannot
// see a change: a file the user picks in the chooser may be the same path
// edited on disk since.
//
// Categories are the catalogue's; choices outside them are ignored. With no
// record (no host call in progress) every edit does nothing.
#pragma once

#include <functional>
#include <string>

#include "BlendParameters.h"
#include "ImageCatalogue.h"

class VexaPlugin;

class BlendRecordEditor {
public:
    // `refresh` shows the record after an edit; `recordPath` gives a picture
    // path in the form the record stores (one the file functions open).
    using Refresh = std::function<void()>;
    using RecordPath = std::function<std::string(const std::string&)>;
    explicit BlendRecordEditor(VexaPlugin& plugin, Refresh refresh = {},
                               RecordPath recordPath = {});

    const BlendParameters* Record() const;
    const ImageCatalogue& Catalogue() const;
    // Whether `category` is one of the catalogue's, with its choices kept.
    bool HasCategory(int category) const;
    // The blend's placement, which the "Preview" pane's gestures change in
    // place and report through a refresh of their own; null without a record.
    BlendTransform* Transform();

    // Changes the record, then refreshes once.
    void Edit(const std::function<void(BlendParameters&)>& change);
    // Changes what the record only remembers for the next run (the source
    // tab, whether navigation shows): nothing to refresh.
    void Remember(const std::function<void(BlendParameters&)>& change);

    // The picture the blend uses, without touching the choices (a category
    // shown again); `refresh` false where the caller refreshes afterwards.
    void UsePicture(const std::string& path, bool refresh = true);
    // A category's group clamped into its groups, as the catalogue keeps it.
    void ClampGroup(int category);
    // A group of a category (-1 for its custom file): remembered, and the
    // picture follows with ChoosePicture or ChooseCustomPath.
    void ChooseGroup(int category, int group);
    // A picture of the category's group, used and remembered.
    void ChoosePicture(int category, int picture, const std::string& path);
    // The category's custom file, used and remembered; `pickedInChooser`
    // when the user chose it in the file chooser.
    void ChooseCustomPath(int category, const std::string& path, bool pickedInChooser);

private:
    void StoreChoices();

    VexaPlugin& plugin_;
    Refresh refresh_;
    RecordPath recordPath_;
};
