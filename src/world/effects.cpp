/*
 * Maps each listed effect to the name of its sound through one constant table, which `fileOf`
 * searches from the top. Several effects may share a sound, so a name does not lead back to a
 * single effect.
 */
#include "world/effects.h"

#include <algorithm>
#include <array>

namespace kettle {
namespace {

// One row of the table. The view points at a string literal, so it stays valid for the whole run.
struct EffectFile {
    Effect effect;
    std::string_view file;
};

// The order of the rows carries no meaning for the lookup, except that the first of two rows for
// the same effect would win. The names have neither folder nor extension. The array takes its
// length from the rows, so a new one needs no count changed.
constexpr auto kSounds = std::to_array<EffectFile>({
    {Effect::button, "snd_generic"},
    {Effect::power_button, "snd_generic"},
    {Effect::menu_touch, "snd_generic"},
    {Effect::menu_slide, "shelf_slide"},
    {Effect::fireworks, "celebrate"},
    {Effect::hint, "milk_note"},
    {Effect::playroom, "play_amb_loop"},
    {Effect::toy_ball_big_touch, "play_ball_beach_touch"},
    {Effect::toy_ball_small_touch, "play_ball_small_touch"},
    {Effect::toy_ball_big_bounce, "play_ball_beach_bounce"},
    {Effect::toy_ball_small_bounce, "play_ball_small_bounce"},
    {Effect::toy_cube, "play_cube_move"},
    {Effect::toy_duck, "play_duck"},
    {Effect::toy_ring, "play_touch_ring"},
    {Effect::toy_ringtower, "play_touch_ringtower"},
    {Effect::baby_spit, "milk_spit_out"},
    {Effect::baby_eat, "milk_drink"},
    {Effect::baby_drink, "smoothie_drink"},
    {Effect::baby_suck, "milk_drink"},
    {Effect::baby_smile_01, "play_smile_01"},
    {Effect::baby_smile_02, "play_smile_02"},
    {Effect::baby_smile_03, "play_smile_03"},
    {Effect::baby_smile_04, "play_smile_04"},
    {Effect::baby_smile_05, "play_smile_05"},
    {Effect::baby_smile_06, "play_smile_06"},
    {Effect::baby_smile_07, "play_smile_07"},
    {Effect::baby_smile_08, "play_smile_08"},
    {Effect::baby_smile_09, "play_smile_09"},
    {Effect::baby_smile_10, "play_smile_10"},
    {Effect::baby_smile_11, "play_smile_11"},
    {Effect::baby_smile_12, "play_smile_12"},
    {Effect::on_table, "milk_on_table"},
    {Effect::hose_water, "vgarden_watering_loop"},
    {Effect::vgarden_veg_grow1, "vgarden_vegetable_grow_1"},
    {Effect::vgarden_veg_grow2, "vgarden_vegetable_grow_1"},
    {Effect::vgarden_veg_grow3, "vgarden_vegetable_grow"},
    {Effect::vgarden_put_veg, "vgarden_vege_pull"},
    {Effect::vgarden_put_worm, "vgarden_worm_touch"},
    {Effect::pot_drops, "smoothie_pour_fruit"},
    {Effect::pot_boil, "soup_boil"},
    {Effect::spoon_stir, "soup_spoon_mix"},
    {Effect::spoon_scoop, "soup_spoon_plate"},
    {Effect::pipes_segment, "pipes_turn"},
    {Effect::pipes_wheel, "pipes_finish"},
    {Effect::bottle_fill, "milk_water"},
    {Effect::bottle_close, "milk_bottle_close"},
    {Effect::bottle_shake, "milk_shake_loop"},
    {Effect::foilbag_open, "milk_bag_open"},
    {Effect::foilbag_pour, "milk_pour_powder"},
    {Effect::fgarden_bg, "fgarden_amb"},
    {Effect::fgarden_shake, "fgarden_tree_shake"},
    {Effect::fgarden_put_fruit, "fgarden_to_box"},
    {Effect::fgarden_put_leaf, "fgarden_to_box"},
    {Effect::blender_fill, "milk_water"},
    {Effect::blender_put, "smoothie_pour_fruit"},
    {Effect::blender_close, "smoothie_mixer_close"},
    {Effect::blender_mix, "smoothie_mixer_run_loop"},
});

}  // namespace

// Gives nothing for an effect without a row, so a caller has to check before using the name.
// `Effect::hint`, for instance, gives "milk_note".
std::optional<std::string_view> fileOf(Effect effect) {
    const auto* found = std::ranges::find(kSounds, effect, &EffectFile::effect);
    return found != kSounds.end() ? std::optional(found->file) : std::nullopt;
}

}  // namespace kettle
