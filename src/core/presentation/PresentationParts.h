#pragma once

namespace Tessal::GameCore {

// Lets prototypes carry their presentation. Each element of a prototype's Visuals builds, on every
// object made from it:
//   <Animator ignoreTimeScale="false">         a named-animation player over the object's animator
//     <Clip name="Landing" clip="ChipLanding"/>  logical name -> clip of resources/Animations
//   <Sound onlyDuringSession="false">          a named-sound player
//     <Clip name="Landing" clip="landing"/>      logical name -> a sound of the audio library
//     <Vibro name="Destroying" duration="30"/>
//   <SetSpriteColor object="Body" target="Sprite" action="ChangeColor">   a colour-aware picture
//     <SpriteInfo color="Red" sprite="chip_red"/>                           (object: a child made
//                                                                          by an earlier part)
//   <Particles name="Sparks" sprite="spark" count="10" minSpeed="1.5" maxSpeed="3.5" minLifetime
//     maxLifetime size endScale gravity spin layer order x y colorAware="true"/>  a burst child
// Broken elements throw ContentError; a clip name no animation file declares is logged and left out.
void RegisterPresentationParts();

// The effect kinds prototypes may name: "AnimationEffect", "ParticleEffect".
void RegisterEffectKinds();

} // namespace Tessal::GameCore
