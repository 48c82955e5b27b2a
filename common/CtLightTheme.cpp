/*
 * Applies the application's light look from one edje file. The file's colour classes and text
 * classes are set for the whole application, and the file is added as a theme overlay; remove()
 * undoes all three. The names that were set are kept in function-local statics, so remove()
 * deletes exactly the classes apply() set. A non-empty appliedPath marks the theme as applied, so
 * a repeated apply() or remove() does nothing.
 */
#include "CtLightTheme.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"

#include <Elementary.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kLightEdj = "contacts/light.edj";

// The path of the applied file; empty means not applied.
std::string& appliedPath()
{
	static std::string path;
	return path;
}

// The names of the colour classes the file defines, each set for the whole
// application from the file's values.
std::vector<std::string> setPaletteOf(const std::string& path)
{
	std::vector<std::string> names;
	// A file that cannot be opened yields no names, which apply() treats as failure.
	Eina_File* file = eina_file_open(path.c_str(), EINA_FALSE);
	if (!file)
		return names;
	Eina_Iterator* it = edje_mmap_color_class_iterator_new(file);
	Edje_Color_Class* cc = nullptr;
	// Each class takes its three colours from the file: object, outline and shadow.
	EINA_ITERATOR_FOREACH(it, cc) {
		edje_color_class_set(cc->name, cc->r, cc->g, cc->b, cc->a, cc->r2, cc->g2, cc->b2, cc->a2, cc->r3, cc->g3,
			cc->b3, cc->a3);
		names.emplace_back(cc->name);
	}
	eina_iterator_free(it);
	eina_file_close(file);
	return names;
}

// The type scale: the sizes of the text classes the file defines, each set
// for the whole application (the font stays the one each part names).
std::vector<std::string> setTypeScaleOf(const std::string& path)
{
	std::vector<std::string> names;
	Eina_File* file = eina_file_open(path.c_str(), EINA_FALSE);
	if (!file)
		return names;
	Eina_Iterator* it = edje_mmap_text_class_iterator_new(file);
	Edje_Text_Class* tc = nullptr;
	EINA_ITERATOR_FOREACH(it, tc) {
		edje_text_class_set(tc->name, tc->font, tc->size);
		names.emplace_back(tc->name);
	}
	eina_iterator_free(it);
	eina_file_close(file);
	return names;
}

std::vector<std::string>& paletteNames()
{
	static std::vector<std::string> names;
	return names;
}

std::vector<std::string>& typeScaleNames()
{
	static std::vector<std::string> names;
	return names;
}

} // namespace

std::string CtLightTheme::getPath()
{
	std::string path;
	// Empty when ContactsCommon::getAppEdjePath reports failure.
	if (!ContactsCommon::getAppEdjePath(kLightEdj, path))
		return "";
	return path;
}

bool CtLightTheme::apply()
{
	// A repeated call returns true without setting anything again.
	if (isApplied())
		return true;
	std::string path = getPath();
	WPRET_VM(path.empty(), false, "%s is missing", kLightEdj);
	std::vector<std::string> names = setPaletteOf(path);
	// A file with no colour classes fails before any text class or overlay is set, and the theme
	// stays unapplied.
	WPRET_VM(names.empty(), false, "%s has no palette", path.c_str());
	typeScaleNames() = setTypeScaleOf(path);
	elm_theme_overlay_add(nullptr, path.c_str());
	paletteNames() = std::move(names);
	// Recorded last, so isApplied() turns true only after every step has run.
	appliedPath() = path;
	return true;
}

void CtLightTheme::remove()
{
	if (!isApplied())
		return;
	// Classes are deleted by the names apply() recorded, and those names are then forgotten, so a
	// later apply() starts fresh.
	for (const std::string& name : paletteNames())
		edje_color_class_del(name.c_str());
	paletteNames().clear();
	for (const std::string& name : typeScaleNames())
		edje_text_class_del(name.c_str());
	typeScaleNames().clear();
	// The overlay is removed by the same path it was added with.
	elm_theme_overlay_del(nullptr, appliedPath().c_str());
	appliedPath().clear();
}

bool CtLightTheme::isApplied()
{
	return !appliedPath().empty();
}
