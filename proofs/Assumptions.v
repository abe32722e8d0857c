(* The assumptions of each main theorem of the certificate step; check-proofs.sh prints them. *)

From Delta3 Require Import Statement Value Main.

Print Assumptions candidate_value.
Print Assumptions certificate_step.
Print Assumptions certificate_stability.
