# qm_demo_programs(TARGET): TARGET runs the demo house as the build makes it (see
# tests/support/builtdemoprograms.h): it depends on the gateway, the plug-ins and the device
# simulators the house file names and the default look, and gets their paths as QM_* definitions.
# A device added to the demo house goes here, once.
function(qm_demo_programs target)
  add_dependencies(${target} gateway panel_look denondrv denon-simulator zwavedrv leviton-simulator knxtapkodrv tapko-simulator
    carrierdrv infinity-simulator comfortzone-simulator tekmardrv tekmar-simulator rcsdrv rcs-simulator honeywelldrv enviracom-simulator
    aprilairedrv aprilaire-simulator
    elkdrv elk-simulator pooldrv pentair-simulator haidrv hai-simulator korbixdrv bq2-simulator boschdrv bosch-simulator ademcodrv vista-simulator lgdrv lg-simulator
    napcodrv gemx255-simulator irrigationdrv hunter-simulator extrondrv extron-simulator
    oleviadrv olevia-simulator samsungdrv samsung-simulator samsung-camera-simulator
    videostormdrv videostorm-simulator xantechdrv xantech-simulator keydigitaldrv keydigital-simulator gefendrv gefen-simulator
    logitechdrv slimp3-simulator slimproto-simulator netmusic-simulator pk7drv pk7-remote-simulator)
  target_compile_definitions(${target} PRIVATE QM_GATEWAY="$<TARGET_FILE:gateway>"
    QM_DENON_PLUGIN="$<TARGET_FILE:denondrv>" QM_DENON_SIMULATOR="$<TARGET_FILE:denon-simulator>"
    QM_ZWAVE_PLUGIN="$<TARGET_FILE:zwavedrv>" QM_LEVITON_SIMULATOR="$<TARGET_FILE:leviton-simulator>"
    QM_KNX_PLUGIN="$<TARGET_FILE:knxtapkodrv>" QM_TAPKO_SIMULATOR="$<TARGET_FILE:tapko-simulator>"
    QM_CARRIER_PLUGIN="$<TARGET_FILE:carrierdrv>" QM_INFINITY_SIMULATOR="$<TARGET_FILE:infinity-simulator>"
    QM_COMFORTZONE_SIMULATOR="$<TARGET_FILE:comfortzone-simulator>"
    QM_TEKMAR_PLUGIN="$<TARGET_FILE:tekmardrv>" QM_TEKMAR_SIMULATOR="$<TARGET_FILE:tekmar-simulator>"
    QM_RCS_PLUGIN="$<TARGET_FILE:rcsdrv>" QM_RCS_SIMULATOR="$<TARGET_FILE:rcs-simulator>"
    QM_HONEYWELL_PLUGIN="$<TARGET_FILE:honeywelldrv>" QM_ENVIRACOM_SIMULATOR="$<TARGET_FILE:enviracom-simulator>"
    QM_APRILAIRE_PLUGIN="$<TARGET_FILE:aprilairedrv>" QM_APRILAIRE_SIMULATOR="$<TARGET_FILE:aprilaire-simulator>"
    QM_ELK_PLUGIN="$<TARGET_FILE:elkdrv>" QM_ELK_SIMULATOR="$<TARGET_FILE:elk-simulator>"
    QM_POOL_PLUGIN="$<TARGET_FILE:pooldrv>" QM_PENTAIR_SIMULATOR="$<TARGET_FILE:pentair-simulator>"
    QM_HAI_PLUGIN="$<TARGET_FILE:haidrv>" QM_HAI_SIMULATOR="$<TARGET_FILE:hai-simulator>"
    QM_KORBIX_PLUGIN="$<TARGET_FILE:korbixdrv>" QM_BQ2_SIMULATOR="$<TARGET_FILE:bq2-simulator>"
    QM_BOSCH_PLUGIN="$<TARGET_FILE:boschdrv>" QM_BOSCH_SIMULATOR="$<TARGET_FILE:bosch-simulator>"
    QM_ADEMCO_PLUGIN="$<TARGET_FILE:ademcodrv>" QM_VISTA_SIMULATOR="$<TARGET_FILE:vista-simulator>"
    QM_LG_PLUGIN="$<TARGET_FILE:lgdrv>" QM_LG_SIMULATOR="$<TARGET_FILE:lg-simulator>"
    QM_NAPCO_PLUGIN="$<TARGET_FILE:napcodrv>" QM_GEMX255_SIMULATOR="$<TARGET_FILE:gemx255-simulator>"
    QM_IRRIGATION_PLUGIN="$<TARGET_FILE:irrigationdrv>" QM_HUNTER_SIMULATOR="$<TARGET_FILE:hunter-simulator>"
    QM_EXTRON_PLUGIN="$<TARGET_FILE:extrondrv>" QM_EXTRON_SIMULATOR="$<TARGET_FILE:extron-simulator>"
    QM_OLEVIA_PLUGIN="$<TARGET_FILE:oleviadrv>" QM_OLEVIA_SIMULATOR="$<TARGET_FILE:olevia-simulator>"
    QM_SAMSUNG_PLUGIN="$<TARGET_FILE:samsungdrv>" QM_SAMSUNG_SIMULATOR="$<TARGET_FILE:samsung-simulator>"
    QM_SAMSUNG_CAMERA_SIMULATOR="$<TARGET_FILE:samsung-camera-simulator>"
    QM_VIDEOSTORM_PLUGIN="$<TARGET_FILE:videostormdrv>" QM_VIDEOSTORM_SIMULATOR="$<TARGET_FILE:videostorm-simulator>"
    QM_XANTECH_PLUGIN="$<TARGET_FILE:xantechdrv>" QM_XANTECH_SIMULATOR="$<TARGET_FILE:xantech-simulator>"
    QM_KEYDIGITAL_PLUGIN="$<TARGET_FILE:keydigitaldrv>" QM_KEYDIGITAL_SIMULATOR="$<TARGET_FILE:keydigital-simulator>"
    QM_GEFEN_PLUGIN="$<TARGET_FILE:gefendrv>" QM_GEFEN_SIMULATOR="$<TARGET_FILE:gefen-simulator>"
    QM_LOGITECH_PLUGIN="$<TARGET_FILE:logitechdrv>" QM_SLIMP3_SIMULATOR="$<TARGET_FILE:slimp3-simulator>" QM_SLIMPROTO_SIMULATOR="$<TARGET_FILE:slimproto-simulator>"
    QM_NETMUSIC_SIMULATOR="$<TARGET_FILE:netmusic-simulator>"
    QM_PK7_PLUGIN="$<TARGET_FILE:pk7drv>" QM_PK7_SIMULATOR="$<TARGET_FILE:pk7-remote-simulator>"
    QM_DEMO_HOUSE="${CMAKE_SOURCE_DIR}/scripts/demo-house.json" QM_PANEL_DIR="${CMAKE_BINARY_DIR}/panel")
endfunction()
