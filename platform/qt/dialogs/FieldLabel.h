#pragma once

class QLabel;
class QWidget;

// Makes `label` the label of `field` for assistive technology (the field is
// "labelled by" it and takes its text as name), so a screen reader speaks
// the text once, with the field, instead of once more as loose text. The
// label still shows its text literally: an "&" in it stays an "&" and makes
// no keyboard shortcut.
void TieLabelToField(QLabel& label, QWidget& field);
