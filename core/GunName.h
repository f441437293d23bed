/*
 * Gathers the text names of guns as compile-time constants, so that code naming a gun can share
 * one spelling. Nothing here runs or holds state: the class is only a scope, and each constant is
 * a view of a string literal.
 */
#pragma once
// Display and configuration names of guns.
#include <string_view>

namespace Rotmarch {

class GunName {
public:
    // Deleted so that no instance can be made; a name is read through the class, as in
    // GunName::P90.
    GunName() = delete;

    // Static constexpr members are implicitly inline, so several source files can include this
    // header without duplicate definitions. The literals last for the whole run, so a copied view
    // stays valid.
    static constexpr std::string_view P90 = "P90";
    static constexpr std::string_view WINCHESTER1200 = "Winchester 1200";
    // Views compare character by character, so the space counts: "XM 1014" does not equal
    // "XM1014", nor the separate M1014 entry below.
    static constexpr std::string_view XM1014 = "XM 1014";
    static constexpr std::string_view GATLIN = "Gatling";
    static constexpr std::string_view LASERGUN = "Laser";
    static constexpr std::string_view RPG = "RPG-7";
    // The text need not follow the identifier: SNIPER reads "PGM" and SAW reads "Chainsaw".
    static constexpr std::string_view SNIPER = "PGM";
    static constexpr std::string_view SAW = "Chainsaw";
    static constexpr std::string_view M870 = "M870";
    static constexpr std::string_view SOCAR = "SOCAR-S A1";
    static constexpr std::string_view VEC9 = "VEC9";
    static constexpr std::string_view UFIA = "UFIA PDS-2";
    static constexpr std::string_view KR200 = "KR-200";
    static constexpr std::string_view CTK27 = "CTK27 IAR";
    static constexpr std::string_view COMPAKT = "COMPAKT-665";
    static constexpr std::string_view BLACKSCHOK = "BLACK SCHOK 21";
    static constexpr std::string_view BLACKMAMBA = "BLACK MAMBA";
    static constexpr std::string_view REMINGTON870 = "RENINGTON 870 MCS";
    static constexpr std::string_view M1014 = "M1014";

    // The guns with display models (see GunIndex).
    static constexpr std::string_view DBF = "DBF";
    static constexpr std::string_view DesertEagle = "Desert Eagle";
    static constexpr std::string_view M9 = "M9";
    static constexpr std::string_view M629 = "M629";
    static constexpr std::string_view M1911 = "M1911";
    static constexpr std::string_view P99 = "P99";
    static constexpr std::string_view CAKRA = "CAKRA";
    static constexpr std::string_view FNSLP = "FN SLP";
    static constexpr std::string_view KelTecKSG = "Kel-Tec KSG";
    static constexpr std::string_view SPAS12 = "SPAS12";
    static constexpr std::string_view UTS15 = "UTS15";
    static constexpr std::string_view XMAS1300 = "XMAS1300";
    static constexpr std::string_view AK47 = "AK47";
    static constexpr std::string_view AUG = "AUG";
    static constexpr std::string_view FAMAS = "FAMAS";
    static constexpr std::string_view G36 = "G36";
    static constexpr std::string_view GHOST = "GHOST";
    static constexpr std::string_view HK416 = "HK416";
    static constexpr std::string_view M4 = "M4";
    static constexpr std::string_view M60 = "M60";
    static constexpr std::string_view M249 = "M249";
    static constexpr std::string_view MP5 = "MP5";
    static constexpr std::string_view UMP45 = "UMP45";
};

}  // namespace Rotmarch
