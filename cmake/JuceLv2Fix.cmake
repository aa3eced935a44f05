# JUCE 7.0.5's LV2 wrapper requires the host's options feature only to learn the longest block it
# will be given, and refuses to load without it; Audacity 3.2 checks plug-ins without offering
# that feature and then lists Orvanta2 as incompatible. The LV2 target compiles a copy of the
# wrapper, made here from the installed JUCE, that declares the feature optional and falls back to
# a common block length when the host names none (a longer block only makes the wrapper's buffer
# grow once). Nothing of JUCE is committed to this project.

set(lv2_client_in "${JUCE_MODULES_DIR}/juce_audio_plugin_client/LV2/juce_LV2_Client.cpp")
set(lv2_fix_dir "${CMAKE_BINARY_DIR}/juce-lv2-fix")
file(READ "${lv2_client_in}" lv2_client)

# Replaces one exact piece of the wrapper, or stops when JUCE no longer has it.
function(orvanta_patch_lv2_client from to)
    string(FIND "${lv2_client}" "${from}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${lv2_client_in} no longer has `${from}`; check ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
    endif()
    string(REPLACE "${from}" "${to}" patched "${lv2_client}")
    set(lv2_client "${patched}" PARENT_SCOPE)
endfunction()

# The plug-in's description: options move from the required features to the optional ones.
orvanta_patch_lv2_client("\"\\t\\tlv2:hardRTCapable ;\\n\""
                         "\"\\t\\tlv2:hardRTCapable ,\\n\\t\\topts:options ;\\n\"")
orvanta_patch_lv2_client("\"\\t\\topts:options ,\\n\"" "")

# Instantiation: no options, or no longest block among them, is no longer a refusal.
orvanta_patch_lv2_client("            if (options == nullptr)
            {
                // The host doesn't provide the 'options' feature
                jassertfalse;
                return nullptr;
            }
" "")
orvanta_patch_lv2_client("parser.parseNumericOption<int64_t> (findMatchingOption (options, blockLengthUrid));"
                         "options != nullptr ? parser.parseNumericOption<int64_t> (findMatchingOption (options, blockLengthUrid)) : Optional<int64_t>{};")
orvanta_patch_lv2_client("            if (! blockSize.hasValue())
            {
                // The host doesn't specify a maximum block size
                jassertfalse;
                return nullptr;
            }

            return new LV2PluginInstance { sampleRate, *blockSize, pathToBundle, *mapFeature };"
"            constexpr int64_t blockLengthWhenUnnamed = 16384;
            return new LV2PluginInstance { sampleRate, blockSize.hasValue() ? *blockSize : blockLengthWhenUnnamed,
                                           pathToBundle, *mapFeature };")

# Written through configure_file so an unchanged copy keeps its time stamp and nothing rebuilds.
file(WRITE "${lv2_fix_dir}/generated/juce_LV2_Client.cpp" "${lv2_client}")
configure_file("${lv2_fix_dir}/generated/juce_LV2_Client.cpp" "${lv2_fix_dir}/juce_LV2_Client.cpp" COPYONLY)

# JUCE adds its LV2 wrapper to the target through an interface library's sources; the copy takes
# the place of the file that includes the original.
get_target_property(lv2_wrapper_sources juce_audio_plugin_client_LV2 INTERFACE_SOURCES)
list(FILTER lv2_wrapper_sources EXCLUDE REGEX "/juce_audio_plugin_client_LV2\\.cpp$")
list(APPEND lv2_wrapper_sources "${lv2_fix_dir}/juce_LV2_Client.cpp")
set_target_properties(juce_audio_plugin_client_LV2 PROPERTIES INTERFACE_SOURCES "${lv2_wrapper_sources}")
