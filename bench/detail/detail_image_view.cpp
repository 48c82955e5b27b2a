// The full-screen picture view of a profile with five 720x720 pictures,
// headless at 360x640: from making the view to the end of the first rendered
// frame that shows its pager with five pages laid out, against a bare view
// showing one of the pictures, pushed the same way in the same run.
#include "BenchDataFolder.h"
#include "BenchFigures.h"
#include "BenchLoop.h"
#include "BenchMain.h"
#include "BenchPicture.h"
#include "BenchScreen.h"
#include "CtDetailImageView.h"
#include "CtMyProfileDetailData.h"

#include <Elementary.h>
#include <benchmark/benchmark.h>
#include <contacts.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ct::bench::Clock;
using ct::bench::median;
using ct::bench::pumpUntil;

// The same count sets how many pictures storeProfile writes and how wide pagesLaidOut needs the
// pager content to be, so the two stay in step.
constexpr int kPages = 5;
// Set by main before any benchmark runs; storeProfile and the bare view both build their picture
// paths from it.
std::string g_dataDir;

// Each picture is written as a 720-pixel PNG through the canvas before its image record points at
// it, with orders 1 to kPages. For example, order 2 gives the colour 0x406080, and pixel i becomes
// 0xff000000 | (0x406080 + i), so every pixel is opaque.
void storeProfile(Evas* canvas)
{
	contacts_record_h profile = nullptr;
	contacts_record_create(_contacts_my_profile._uri, &profile);
	for (int order = 1; order <= kPages; ++order) {
		std::string path = g_dataDir + "/me-" + std::to_string(order) + ".png";
		uint32_t colour = 0x203040u * order;
		ct::bench::writePicture(canvas, path, 720, [colour](int i) { return 0xff000000u | (colour + i); });
		contacts_record_h image = nullptr;
		contacts_record_create(_contacts_image._uri, &image);
		contacts_record_set_str(image, _contacts_image.path, path.c_str());
		contacts_record_set_int(image, _contacts_image_ex.order, order);
		contacts_record_add_child_record(profile, _contacts_my_profile.image, image);
	}
	int id = 0;
	// The new id is not used. Destroying the profile with true also frees the image children that
	// were attached to it.
	contacts_db_insert_record(profile, &id);
	contacts_record_destroy(profile, true);
}

// Returns false until the view has made its pager and given it a width. After that, the pager
// counts as laid out once its scroller content is at least kPages widths wide: at 360 wide, that
// is 1800 or more.
bool pagesLaidOut(CtDetailImageView* view)
{
	Evas_Object* pager = view->getPager();
	if (!pager)
		return false;
	Evas_Coord w = 0, contentW = 0;
	evas_object_geometry_get(pager, nullptr, nullptr, &w, nullptr);
	elm_scroller_child_size_get(pager, &contentW, nullptr);
	return w > 0 && contentW >= w * kPages;
}

// The baseline view is a single image of the first picture, with no pager.
class BarePictureView : public app_assist::WView {
public:
	explicit BarePictureView(std::string path) : m_path(std::move(path)) {}
	bool drawn() const { return m_image && evas_object_visible_get(m_image); }

protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override
	{
		m_image = elm_image_add(parent);
		// Turning off background preloading makes the file load when it is set, instead of on some
		// later frame.
		elm_image_preload_disabled_set(m_image, EINA_TRUE);
		elm_image_file_set(m_image, m_path.c_str(), nullptr);
		return m_image;
	}

private:
	std::string m_path;
	Evas_Object* m_image = nullptr;
};

void BM_DetailImageViewFirstFrame_FivePages(benchmark::State& state)
{
	ct::bench::BenchScreen screen(360, 640);
	app_assist::WNaviframe* naviframe = screen.naviframe();
	storeProfile(screen.canvas());
	CtMyProfileDetailData data;
	// The predicate never holds, so the loop runs for the full 0.1 s before any timing starts.
	pumpUntil([] { return false; }, 0.1);

	// Shared with renderPost by pointer. While view is null, frames are ignored, which covers the
	// bare view's frames and teardown.
	struct Probe {
		CtDetailImageView* view = nullptr;
		Clock::time_point at;
		bool shown = false;
	} probe;
	Evas* canvas = screen.canvas();
	// Without captures, the lambda converts to the plain callback type. Only the first frame that
	// shows all the pages is stamped; shown blocks any later frame.
	auto renderPost = [](void* p, Evas*, void*) {
		auto* probe = static_cast<Probe*>(p);
		if (!probe->shown && probe->view && pagesLaidOut(probe->view)) {
			probe->shown = true;
			probe->at = Clock::now();
		}
	};
	evas_event_callback_add(canvas, EVAS_CALLBACK_RENDER_POST, renderPost, &probe);
	std::vector<double> firstFrame, pushed, bare;
	// In each round, the bare view is timed first and then the picture view, so both run under the
	// same conditions.
	for (auto _ : state) {
		bool bareDrawn = false;
		auto bareRender = [](void* p, Evas*, void*) { *static_cast<bool*>(p) = true; };
		Clock::time_point bareStart = Clock::now();
		auto* bareView = new BarePictureView(g_dataDir + "/me-1.png");
		naviframe->push(bareView);
		evas_event_callback_add(canvas, EVAS_CALLBACK_RENDER_POST, bareRender, &bareDrawn);
		// The render flag alone is not enough: the image must also be visible, which it can only
		// be once onCreate has run.
		pumpUntil([&] { return bareDrawn && bareView->drawn(); }, 5.0);
		evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, bareRender, &bareDrawn);
		bare.push_back(std::chrono::duration<double>(Clock::now() - bareStart).count());
		bareView->destroy();
		// A short pump lets the pop finish before the next view is pushed.
		pumpUntil([] { return false; }, 0.02);

		// The probe is reset before the new view exists. view is set only after the push, so the
		// push time excludes any probe checks.
		probe = Probe();
		Clock::time_point start = Clock::now();
		auto* view = new CtDetailImageView(&data, true, 0);
		naviframe->push(view);
		pushed.push_back(std::chrono::duration<double>(Clock::now() - start).count());
		probe.view = view;
		pumpUntil([&] { return probe.shown; }, 5.0);
		// On timeout the loop stops, but the counters below are still taken from the samples
		// gathered so far.
		if (!probe.shown) {
			state.SkipWithError("no frame showed five pages");
			break;
		}
		double seconds = std::chrono::duration<double>(probe.at - start).count();
		firstFrame.push_back(seconds);
		state.SetIterationTime(seconds);
		// view is cleared before destroy, so that a later frame does not ask a destroyed view for
		// its pager.
		probe.view = nullptr;
		view->destroy();
		pumpUntil([] { return false; }, 0.02);
	}
	evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, renderPost, &probe);
	state.counters["first_frame_median_ms"] = median(firstFrame) * 1000;
	// The canvas draws on animation ticks: the push time shows the work itself.
	state.counters["push_median_ms"] = median(pushed) * 1000;
	state.counters["bare_median_ms"] = median(bare) * 1000;
}
BENCHMARK(BM_DetailImageViewFirstFrame_FivePages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
	setenv("CONTACTS_LOG_LEVEL", "error", 0);
	ct::bench::BenchDataFolder folder("image-view-bench");
	// An empty path means the folder could not be made; the run then exits with 1.
	if (folder.path().empty())
		return 1;
	g_dataDir = folder.path();
	return ct::bench::runHeadlessBenchmarks(argc, argv);
}
